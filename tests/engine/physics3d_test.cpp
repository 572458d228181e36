#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"

#include "ContactRecorder.h"

using namespace engine;

namespace {

class Physics3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    SceneObject* box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
        SceneObject* o = game.createObject(name);
        o->setPosition(at);
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return o;
    }
    Contacts3D* listen(SceneObject* o, const std::string& label) {
        auto* c = o->addComponent<Contacts3D>();
        c->log = &log;
        c->label = label;
        return c;
    }
    std::vector<std::string> heard(const std::string& label) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.find("Stay") == std::string::npos && e.rfind(label + " ", 0) == 0) out.push_back(e.substr(label.size() + 1));
        return out;
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game.step(Game::kFixedDeltaTime);
    }

    // Declared before the runtime: its teardown still reports exits into it.
    std::vector<std::string> log;
    std::string tagSeen;
    Game game;
};

using V = std::vector<std::string>;

}  // namespace

ENGINE_REGISTER_COMPONENT(Contacts3D, r) {}

// ---------------------------------------------------------------- bodies

TEST_F(Physics3DTest, BoxFallingOnGroundComesToRestWithOneEnter) {
    SceneObject* ground = box("ground", {0, 0, 0}, {20, 1, 20});
    ground->setTag("Finish");
    SceneObject* crate = box("crate", {0, 4, 0}, {1, 1, 1});
    auto* rb = crate->addComponent<Rigidbody>();
    auto* heard = listen(crate, "crate");
    game.runFor(3.0f, 1 / 60.f);
    EXPECT_NEAR(crate->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
    EXPECT_EQ(this->heard("crate"), (V{"collisionEnter ground"}));
    const Collision& c = heard->lastCollision;
    EXPECT_TRUE(c.compareTag("Finish"));
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.getContact(0).normal.y, 1.0f, 1e-2f);
    EXPECT_NEAR(c.getContact(0).point.y, 0.5f, 0.05f);
    Bounds gb = c.collider->bounds();
    EXPECT_NEAR(gb.size().x, 20.0f, 1e-3f);
    EXPECT_GT(heard->firstEnter.relativeVelocity.y, 5.0f);  // the ground came up at the crate
}

TEST_F(Physics3DTest, BodySettingsGravityConstraintsAndForces) {
    SceneObject* o = box("b", {0, 10, 0}, {1, 1, 1});
    auto* rb = o->addComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    steps(1);
    rb->addForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-4f);
    steps(10);
    EXPECT_NEAR(o->position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(o->position().z, 2.0f * 10 * Game::kFixedDeltaTime, 1e-3f);
    rb->useGravity = true;
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    steps(10);
    EXPECT_NEAR(o->position().y, 10.0f, 1e-4f);
    rb->addTorque({0, 0, 50}, ForceMode::Impulse);
    steps(5);
    EXPECT_NEAR(Quaternion::angle(o->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
    rb->isKinematic = true;
    rb->constraints = RigidbodyConstraints::None;
    steps(10);
    EXPECT_NEAR(o->position().y, 10.0f, 1e-4f);  // kinematic bodies do not fall
}

TEST_F(Physics3DTest, KinematicMovePositionPushesADynamicBody) {
    SceneObject* pusher = box("pusher", {0, 0, 0}, {1, 1, 1});
    auto* k = pusher->addComponent<Rigidbody>();
    k->isKinematic = true;
    SceneObject* ball = game.createObject("ball");
    ball->setPosition({1.2f, 0, 0});
    ball->addComponent<SphereCollider>()->radius = 0.5f;
    ball->addComponent<Rigidbody>()->useGravity = false;
    for (int i = 0; i < 20; ++i) {
        k->movePosition(pusher->position() + Vector3{0.05f, 0, 0});
        steps(1);
    }
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-3f);
    EXPECT_GT(ball->position().x, 1.9f);
}

TEST_F(Physics3DTest, BodyWithoutCollisionDetectionFallsThroughQuietly) {
    SceneObject* ground = box("ground", {0, 0, 0}, {20, 1, 20});
    listen(ground, "ground");
    SceneObject* crate = box("crate", {0, 2, 0}, {1, 1, 1});
    crate->addComponent<Rigidbody>()->detectCollisions = false;
    game.runFor(1.5f);
    EXPECT_LT(crate->position().y, -3.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(Physics3DTest, SleepingBodyInsideATriggerKeepsGettingStays) {
    box("ground", {0, 0, 0}, {20, 1, 20});
    SceneObject* zone = box("zone", {0, 1, 0}, {3, 3, 3}, true);
    listen(zone, "zone");
    SceneObject* crate = box("crate", {0, 1.0f, 0}, {1, 1, 1});
    auto* rb = crate->addComponent<Rigidbody>();
    game.runFor(4.0f, Game::kFixedDeltaTime);
    ASSERT_TRUE(rb->isSleeping());
    log.clear();
    steps(10);
    EXPECT_EQ(count("zone triggerStay crate"), 10);
}

// A shelf taken away, destroyed or switched off, lets what slept on it fall.
TEST_F(Physics3DTest, ASleepingBodyFallsWhenTheShapeUnderItGoes) {
    for (bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
        box("ground", {0, -10, 0}, {20, 1, 20});
        SceneObject* shelf = box("shelf", {0, 0, 0}, {3, 0.5f, 3});
        SceneObject* crate = box("crate", {0, 0.75f, 0}, {1, 1, 1});
        auto* rb = crate->addComponent<Rigidbody>();
        game.runFor(4.0f, Game::kFixedDeltaTime);
        ASSERT_TRUE(rb->isSleeping());
        if (destroyed) SceneObject::destroy(shelf);
        else shelf->setActive(false);
        game.runFor(1.0f, Game::kFixedDeltaTime);
        EXPECT_LT(crate->position().y, -2.0f);
        SceneObject::destroy(crate);
        steps(1);
    }
}

// ---------------------------------------------------------------- contacts

TEST_F(Physics3DTest, TriggerMovedByCodeMeetsAnotherTriggerInOrder) {
    game.settings().declareTag("Water");
    SceneObject* water = box("water", {5, 0, 0}, {2, 2, 2}, true);
    water->setTag("Water");
    listen(water, "water");
    game.settings().declareTag("Player");
    SceneObject* hero = box("hero", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    hero->setTag("Player");
    listen(hero, "hero");
    for (int i = 0; i < 60; ++i) {
        hero->setPosition({i * 0.2f, 0, 0});
        steps(1);
    }
    EXPECT_EQ(heard("hero"), (V{"triggerEnter water", "triggerExit water"}));
    EXPECT_EQ(heard("water"), (V{"triggerEnter hero", "triggerExit hero"}));
    int stays = count("water triggerStay hero");
    EXPECT_GE(stays, 10);
    EXPECT_LE(stays, 13);
}

// A moving shape that jumps onto many others at once meets them all in one
// step, in the order in which the broad phase finds them, whether its box
// rested in the tree of still boxes or moved with the others.
TEST_F(Physics3DTest, AShapeJumpingOntoManyMeetsThemInTheBroadPhasesOrder) {
    struct Case {
        const char* name;
        bool movesEachStep;
        V enters;
    };
    const Case cases[] = {
        {"from rest", false, {"triggerEnter drift2", "triggerEnter drift0", "triggerEnter drift1", "triggerEnter still0",
                              "triggerEnter still5", "triggerEnter still1", "triggerEnter still6", "triggerEnter still2",
                              "triggerEnter still7", "triggerEnter still8", "triggerEnter still4", "triggerEnter still9",
                              "triggerEnter still3"}},
        {"while moving", true, {"triggerEnter still0", "triggerEnter still5", "triggerEnter still1", "triggerEnter still6",
                                "triggerEnter still2", "triggerEnter still7", "triggerEnter still8", "triggerEnter still3",
                                "triggerEnter still9", "triggerEnter still4", "triggerEnter drift2", "triggerEnter drift1",
                                "triggerEnter drift0"}},
    };
    float z = 0;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (int i = 0; i < 10; ++i)
            box("still" + std::to_string(i), {(i % 5 - 2) * 1.1f, (i / 5) * 1.1f - 0.5f, z}, {1, 1, 1}, true);
        SceneObject* drifting[3];
        for (int i = 0; i < 3; ++i) drifting[i] = box("drift" + std::to_string(i), {(i - 1) * 2.0f, 0, z + 1}, {1, 1, 1}, true);
        SceneObject* jumper = box("jumper", {40, 0, z}, {6, 3, 3}, true);
        listen(jumper, "jumper");
        for (int i = 0; i < 5; ++i) {
            const float up = 0.3f * static_cast<float>(i % 2);
            for (int k = 0; k < 3; ++k) drifting[k]->setPosition({(k - 1) * 2.0f, up, z + 1});
            if (i == 0 || c.movesEachStep) jumper->setPosition({40, up, z});
            steps(1);
        }
        jumper->setPosition({0.004f, 0, z});
        steps(1);
        EXPECT_EQ(heard("jumper"), c.enters);
        z += 100;
    }
}

// Bodies falling into triggers at the same step meet them in the order of the world's objects,
// which changes as shapes leave it: the world's last object takes the place of the one taken out.
TEST_F(Physics3DTest, BodiesMeetingTriggersAtOneStepMeetThemInTheWorldsOrder) {
    enum class Churn {
        None,
        FirstStillLeaves,
        TwoStillLeave,
        MovedShapeLeaves,
        ShapeMadeLastMovesThenTwoLeave,
        StillShapeMadeLastLeaves,
        MovedShapeLeavesForAStillOne,
    };
    struct Case {
        const char* name;
        Churn churn;
        V enters;
    };
    const Case cases[] = {
        {"nothing leaves", Churn::None, {"b0 triggerEnter t0", "b1 triggerEnter t1", "b2 triggerEnter t2"}},
        {"the first still shape leaves", Churn::FirstStillLeaves,
         {"b2 triggerEnter t2", "b0 triggerEnter t0", "b1 triggerEnter t1"}},
        {"two still shapes leave", Churn::TwoStillLeave, {"b2 triggerEnter t2", "b1 triggerEnter t1", "b0 triggerEnter t0"}},
        {"a moved shape leaves", Churn::MovedShapeLeaves, {"b2 triggerEnter t2", "b0 triggerEnter t0", "b1 triggerEnter t1"}},
        {"a shape made last moves, then it and the first leave", Churn::ShapeMadeLastMovesThenTwoLeave,
         {"b2 triggerEnter t2", "b0 triggerEnter t0", "b1 triggerEnter t1"}},
        {"a still shape made last leaves", Churn::StillShapeMadeLastLeaves,
         {"b2 triggerEnter t2", "b0 triggerEnter t0", "b1 triggerEnter t1"}},
        {"a moved shape leaves for a still one", Churn::MovedShapeLeavesForAStillOne,
         {"b2 triggerEnter t2", "b0 triggerEnter t0", "b1 triggerEnter t1"}},
    };
    float z = 0;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::vector<SceneObject*> made;
        auto still = [&](const std::string& name, float x) {
            made.push_back(box(name, {x, -20, z}, {1, 1, 1}));
            return made.back();
        };
        SceneObject* first = still("first", 0);
        SceneObject* second = still("second", 3);
        for (int i = 0; i < 3; ++i) made.push_back(box("t" + std::to_string(i), {3.0f * static_cast<float>(i), 0, z}, {1, 1, 1}, true));
        SceneObject* shape = still("shape", 6);
        steps(1);
        // Bodies join the world at once, after the shapes above.
        for (int i = 0; i < 3; ++i) {
            SceneObject* o = game.createObject("b" + std::to_string(i));
            o->setPosition({3.0f * static_cast<float>(i), 3, z});
            o->addComponent<SphereCollider>()->radius = 0.5f;
            o->addComponent<Rigidbody>();
            listen(o, "b" + std::to_string(i));
            made.push_back(o);
        }
        steps(1);
        auto leave = [&](SceneObject* o) {
            std::erase(made, o);
            SceneObject::destroyImmediate(o);
            steps(1);
        };
        auto move = [&](SceneObject* o) {
            o->setPosition(o->position() + Vector3{0, 0, 0.01f});
            steps(1);
        };
        switch (c.churn) {
            case Churn::None: break;
            case Churn::FirstStillLeaves: leave(first); break;
            case Churn::TwoStillLeave:
                leave(first);
                leave(second);
                break;
            case Churn::MovedShapeLeaves:
                move(shape);
                leave(shape);
                break;
            case Churn::ShapeMadeLastMovesThenTwoLeave: {
                SceneObject* last = still("last", 9);
                steps(1);
                move(last);
                leave(first);
                leave(last);
                break;
            }
            case Churn::StillShapeMadeLastLeaves: {
                SceneObject* last = still("last", 9);
                steps(1);
                leave(last);
                leave(first);
                break;
            }
            case Churn::MovedShapeLeavesForAStillOne:
                still("last", 9);
                steps(1);
                move(shape);
                leave(shape);
                leave(first);
                break;
        }
        for (int i = 0; i < 60 && log.empty(); ++i) steps(1);
        steps(1);
        V enters;
        for (const auto& e : log)
            if (e.find("Enter") != std::string::npos) enters.push_back(e);
        EXPECT_EQ(enters, c.enters);
        for (SceneObject* o : made) SceneObject::destroyImmediate(o);
        steps(1);
        z += 100;
    }
}

// A shape moved step by step meets the shapes near its path that came to rest,
// went or started moving since it last searched the still boxes around it, also
// when many more came to rest far off at the same step.
TEST_F(Physics3DTest, AShapeMovingStepByStepMeetsWhatChangedNearItsPath) {
    enum class Change { CameToRest, Replaced, StartedMoving };
    struct Case {
        const char* name;
        Change change;
        V heard;
        int farOff = 0;  // shapes coming to rest far off, right after the one near the path
    };
    const Case cases[] = {
        {"a shape that came to rest", Change::CameToRest, {"triggerEnter other", "triggerExit other"}},
        {"a still shape replaced by another", Change::Replaced, {"triggerEnter new", "triggerExit new"}},
        {"a still shape that moved onto the path from beside it", Change::StartedMoving,
         {"triggerEnter other", "triggerExit other"}},
        {"a shape that came to rest among many far off", Change::CameToRest,
         {"triggerEnter other", "triggerExit other"}, 100},
    };
    float z = 0;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Made first, they come before the others in the world's order.
        std::vector<SceneObject*> far;
        for (int i = 0; i < c.farOff; ++i)
            far.push_back(box("far", {static_cast<float>(i % 10) * 2, 40 + static_cast<float>(i / 10) * 2, z},
                              {0.5f, 0.5f, 0.5f}, true));
        SceneObject* mover = box("mover", {0, 0, z}, {0.5f, 0.5f, 0.5f}, true);
        listen(mover, "mover");
        // Off the path at first: kept with the still boxes near the mover, or far off.
        const Vector3 onPath{1.2f, 0, z}, offPath{1.2f, c.change == Change::StartedMoving ? 0.9f : 10.0f, z};
        SceneObject* other = box("other", c.change == Change::Replaced ? onPath : offPath, {0.5f, 0.5f, 0.5f}, true);
        if (c.change != Change::Replaced) {
            // Moved twice: kinematic from now on, its box set only when it moves, and left to rest.
            for (SceneObject* o : far) o->setPosition(o->position() + Vector3{0, 0, 0.001f});
            other->setPosition(offPath + Vector3{0, 0, 0.001f});
            steps(1);
            for (SceneObject* o : far) o->setPosition(o->position() - Vector3{0, 0, 0.001f});
            other->setPosition(offPath);
        }
        steps(4);
        int enteredAt = -1, leftAt = -1;
        for (int i = 1; i <= 40; ++i) {
            mover->setPosition({0.06f * static_cast<float>(i), 0, z});
            if (i == 2) {
                switch (c.change) {
                    case Change::CameToRest: other->setPosition(onPath); break;
                    case Change::Replaced:
                        SceneObject::destroyImmediate(other);
                        other = box("new", onPath, {0.5f, 0.5f, 0.5f}, true);
                        break;
                    case Change::StartedMoving: other->setPosition(onPath); break;
                }
                for (SceneObject* o : far) o->setPosition(o->position() + Vector3{0, 0.001f, 0});
            }
            steps(1);
            const std::size_t told = heard("mover").size();
            if (told >= 1 && enteredAt < 0) enteredAt = i;
            if (told >= 2 && leftAt < 0) leftAt = i;
        }
        EXPECT_EQ(heard("mover"), c.heard);
        // The boxes meet once the mover's front passes 0.95, and part once its back passes 1.47.
        EXPECT_EQ(enteredAt, 12);
        EXPECT_EQ(leftAt, 29);
        SceneObject::destroyImmediate(mover);
        SceneObject::destroyImmediate(other);
        for (SceneObject* o : far) SceneObject::destroyImmediate(o);
        steps(1);
        z += 100;
    }
}

// A trigger pair is told by whether the shapes touch alone: each kind of
// shape, walked by code through a large volume and out, enters once where
// the surfaces meet, stays while deep inside and leaves once past the far side.
TEST_F(Physics3DTest, ShapesCrossingALargeTriggerEnterAndLeaveAtItsSurfaces) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> shape;
        Vector3 volumeTurn, walkerTurn;  // Euler angles; a quarter turn leaves a cube as it was
    };
    const auto cube = [](SceneObject* o) { o->addComponent<BoxCollider>()->size = {1, 1, 1}; };
    const Case cases[] = {
        {"box", cube, {}, {}},
        {"box turned as the volume", cube, {0, 90, 0}, {0, 90, 0}},
        {"box turned apart from the volume", cube, {0, 90, 0}, {0, 0, 90}},
        {"sphere", [](SceneObject* o) { o->addComponent<SphereCollider>()->radius = 0.5f; }, {}, {}},
        {"capsule",
         [](SceneObject* o) {
             auto* c = o->addComponent<CapsuleCollider>();
             c->radius = 0.5f;
             c->height = 2;
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* volume = box("volume", {0, 0, 0}, {20, 20, 20}, true);
        volume->setEulerAngles(c.volumeTurn);
        listen(volume, "volume");
        SceneObject* walker = game.createObject("walker");
        walker->setPosition({-12, 0, 0});
        walker->setEulerAngles(c.walkerTurn);
        c.shape(walker);
        steps(1);
        // Half a unit wide, the walker meets the volume once its centre passes x = -10.5.
        int enteredAt = -1, leftAt = -1;
        for (int i = 1; i <= 48; ++i) {
            walker->setPosition({-12 + 0.5f * static_cast<float>(i) + 0.25f, 0, 0});
            steps(1);
            if (enteredAt < 0 && count("volume triggerEnter walker") == 1) enteredAt = i;
            if (leftAt < 0 && count("volume triggerExit walker") == 1) leftAt = i;
        }
        // x = -10.25 is the first place inside, x = 10.75 the first one past it.
        EXPECT_EQ(enteredAt, 3);
        EXPECT_EQ(leftAt, 45);
        EXPECT_EQ(heard("volume"), (V{"triggerEnter walker", "triggerExit walker"}));
        EXPECT_EQ(count("volume triggerStay walker"), leftAt - enteredAt - 1);
        SceneObject::destroy(volume);
        SceneObject::destroy(walker);
        steps(1);
    }
}

// A shape moved by code once a frame, with frames that run one or two steps
// and a halt just short of the gate, meets the gate and leaves it at the
// steps its surfaces say, however long Bullet keeps its box.
TEST_F(Physics3DTest, AShapeMovedOnceAFrameMeetsAtItsSurfacesWhateverStepsAFrameRuns) {
    SceneObject* gate = box("gate", {0, 0, 0}, {1, 1, 1}, true);
    listen(gate, "gate");
    SceneObject* walker = game.createObject("walker");
    walker->addComponent<SphereCollider>()->radius = 0.25f;
    walker->setPosition({-3.005f, 0, 0});
    game.step(0.025f);
    int enteredAt = -1, leftAt = -1;
    for (int i = 1, halted = 0; i <= 400; ++i) {
        // Ten frames standing still 0.055 short of the gate.
        if (i == 220 && halted < 10) {
            ++halted;
            --i;
        } else {
            walker->setPosition({-3.005f + 0.01f * static_cast<float>(i), 0, 0});
        }
        game.step(0.025f);  // five steps every four frames
        if (enteredAt < 0 && count("gate triggerEnter walker") == 1) enteredAt = i;
        if (leftAt < 0 && count("gate triggerExit walker") == 1) leftAt = i;
    }
    // Touching from x = -0.75; once in, apart only past the stay margin of 0.02 beyond x = 0.75.
    EXPECT_EQ(enteredAt, 226);
    EXPECT_EQ(leftAt, 378);
    EXPECT_EQ(heard("gate"), (V{"triggerEnter walker", "triggerExit walker"}));
}

// A sphere moved by code step by step meets a still shape at the step at which
// their surfaces first overlap, whatever sets its size and its centre: its
// radius, its object's scale, a capsule too short for a cylinder, a radius
// changed while it waits, a centre off its object's origin on an object
// turned and scaled.
TEST_F(Physics3DTest, AMovingSphereMeetsAtItsSurfaceWhateverSetsItsSize) {
    struct Case {
        const char* name;
        float radius;
        Vector3 scale;
        float capsuleHeight = 0;  // a capsule of that height, or a sphere collider
        float radiusLater = 0;    // the radius it is given once it has moved, if any
        float reach;              // the radius in the world
        Vector3 centre{};
        float turn = 0;           // of its object about z, in degrees
        float ahead = 0;          // how far its centre is ahead of its object's origin in the world
    };
    const Case cases[] = {
        {"a plain sphere", 0.25f, {1, 1, 1}, 0, 0, 0.25f},
        {"on an object scaled alike", 0.5f, {3, 3, 3}, 0, 0, 1.5f},
        {"on an object scaled unalike", 0.25f, {1, 4, 1}, 0, 0, 1.0f},
        {"a capsule too short for a cylinder", 0.6f, {1, 1, 1}, 1.0f, 0, 0.6f},
        {"a radius grown while it waits", 0.25f, {1, 1, 1}, 0, 1.2f, 1.2f},
        {"a radius shrunk while it waits", 1.2f, {1, 1, 1}, 0, 0.25f, 0.25f},
        {"a centre ahead of its object's origin", 0.25f, {1, 1, 1}, 0, 0, 0.25f, {0.3f, 0, 0}, 0, 0.3f},
        {"a centre aside on a turned object", 0.25f, {1, 1, 1}, 0, 0, 0.25f, {0, 0.4f, 0}, -90, 0.4f},
        {"a centre aside on a turned, scaled object", 0.25f, {2, 2, 2}, 0, 0, 0.5f, {0, 0.2f, 0}, -90, 0.4f},
        {"a centre behind on a turned object", 0.25f, {1, 1, 1}, 0, 0, 0.25f, {0, 0.4f, 0}, 90, -0.4f},
    };
    float z = 0;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* gate = box("gate", {0, 0, z}, {1, 1, 1});
        listen(gate, "gate");
        SceneObject* walker = game.createObject("walker");
        walker->setLocalScale(c.scale);
        walker->setRotation(Quaternion::angleAxis(c.turn, {0, 0, 1}));
        SphereCollider* sphere = nullptr;
        CapsuleCollider* capsule = nullptr;
        if (c.capsuleHeight > 0) {
            capsule = walker->addComponent<CapsuleCollider>();
            capsule->radius = c.radius;
            capsule->height = c.capsuleHeight;
            capsule->center = c.centre;
        } else {
            sphere = walker->addComponent<SphereCollider>();
            sphere->radius = c.radius;
            sphere->center = c.centre;
        }
        sphere ? (void)(sphere->isTrigger = true) : (void)(capsule->isTrigger = true);
        // Its front 0.05 short of the gate's face at the 40th stride, 0.05 past it at the 41st.
        const float start = -0.5f - c.reach - c.ahead - 0.05f - 4.0f, stride = 0.1f;
        auto at = [&](int i) { return start + stride * static_cast<float>(i); };
        walker->setPosition({at(0), 0, z});
        steps(1);
        walker->setPosition({at(1), 0, z});  // moved by code: kinematic from here on
        steps(1);
        if (c.radiusLater > 0) {
            if (sphere) sphere->radius = c.radiusLater;
            else capsule->radius = c.radiusLater;
            steps(1);
        }
        int enteredAt = -1;
        for (int i = 2; i <= 70 && enteredAt < 0; ++i) {
            walker->setPosition({at(i), 0, z});
            steps(1);
            if (count("gate triggerEnter walker") == 1) enteredAt = i;
        }
        EXPECT_EQ(enteredAt, 41);
        SceneObject::destroyImmediate(walker);
        SceneObject::destroyImmediate(gate);
        steps(1);
        z += 100;
    }
}

// A long shape turned where it stands, about any one axis, is placed anew:
// it meets what its new length reaches at that step.
TEST_F(Physics3DTest, AShapeTurnedInPlaceAboutAnyAxisMeetsWhatItNowReaches) {
    struct Case {
        const char* name;
        Vector3 axis;
        Vector3 along;    // its length before the turn
        Vector3 reaches;  // where the other shape stands, along its length after the turn
    };
    const Case cases[] = {
        {"about x", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"about y", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"about z", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    };
    float z = 0;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const Vector3 here{0, 0, z};
        SceneObject* rod = box("rod", here, Vector3{0.2f, 0.2f, 0.2f} + c.along * 2.8f, true);
        listen(rod, "rod");
        box("other", here + c.reaches * 1.2f, {0.4f, 0.4f, 0.4f});
        rod->setPosition(here + Vector3{0, 0, 0.001f});  // moved by code: kinematic from here on
        steps(2);
        rod->setPosition(here);
        steps(2);
        EXPECT_TRUE(heard("rod").empty());
        rod->setRotation(Quaternion::angleAxis(90, c.axis));
        steps(1);
        EXPECT_EQ(heard("rod"), (V{"triggerEnter other"}));
        z += 100;
    }
}

// A trigger pair deep inside touches step after step without a new test
// while its shapes move too little to part; whatever parts them (either
// shape's move, both moving, a turn, a new size) parts them at that step.
TEST_F(Physics3DTest, ATriggerPairInsidePartsAtTheStepThatPartsIt) {
    struct Case {
        const char* name;
        Vector3 walkerAt;
        Vector3 volumeSize;
        std::function<void(int step, SceneObject* volume, SceneObject* walker)> change;
        int leftAt;
    };
    const Case cases[] = {
        // The sphere (radius 0.25) is out once the face is 0.27 away: past x = 2.27.
        {"the volume moving off", {0, 0, 0}, {4, 4, 4},
         [](int i, SceneObject* v, SceneObject*) { v->setPosition({0.5f * static_cast<float>(i), 0, 0}); }, 5},
        {"the walker moving off", {0, 0, 0}, {4, 4, 4},
         [](int i, SceneObject*, SceneObject* w) { w->setPosition({0.5f * static_cast<float>(i), 0, 0}); }, 5},
        {"both moving apart", {0, 0, 0}, {4, 4, 4},
         [](int i, SceneObject* v, SceneObject* w) {
             v->setPosition({0.25f * static_cast<float>(i), 0, 0});
             w->setPosition({-0.25f * static_cast<float>(i), 0, 0});
         },
         5},
        {"the volume turning away", {4, 0, 0}, {10, 1, 1},
         [](int i, SceneObject* v, SceneObject*) {
             if (i == 3) v->setEulerAngles({0, 0, 90});
         },
         3},
        // Turned half-way, the thin volume's box still holds the walker, far off the volume itself.
        {"the volume turning off it in place", {3, 0, 0}, {10, 0.2f, 0.2f},
         [](int i, SceneObject* v, SceneObject*) {
             if (i == 3) v->setEulerAngles({0, 0, 45});
         },
         3},
        {"the volume shrinking", {1, 0, 0}, {4, 4, 4},
         [](int i, SceneObject* v, SceneObject*) {
             if (i == 3) v->getComponent<BoxCollider>()->size = Vector3{0.2f, 0.2f, 0.2f};
         },
         3},
        {"the walker on a layer the volume ignores", {0, 0, 0}, {4, 4, 4},
         [](int i, SceneObject*, SceneObject* w) {
             if (i != 3) return;
             w->game().settings().setLayersCollide(0, 9, false);
             w->setLayer(9);
         },
         3},
        {"their layers made to ignore each other", {0, 0, 0}, {4, 4, 4},
         [](int i, SceneObject* v, SceneObject*) {
             if (i == 3) v->game().settings().setLayersCollide(0, 0, false);
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* volume = box("volume", {0, 0, 0}, c.volumeSize, true);
        listen(volume, "volume");
        SceneObject* walker = game.createObject("walker");
        walker->addComponent<SphereCollider>()->radius = 0.25f;
        // Both moved once: kinematic from now on, each keeping its place in Bullet's pairs.
        walker->setPosition(c.walkerAt + Vector3{0, 0, 0.001f});
        volume->setPosition({0, 0, 0.001f});
        steps(1);
        walker->setPosition(c.walkerAt);
        volume->setPosition({0, 0, 0});
        steps(3);
        ASSERT_EQ(heard("volume"), (V{"triggerEnter walker"}));
        int leftAt = -1;
        for (int i = 1; i <= 8 && leftAt < 0; ++i) {
            c.change(i, volume, walker);
            steps(1);
            if (count("volume triggerExit walker") == 1) leftAt = i;
        }
        EXPECT_EQ(leftAt, c.leftAt);
        EXPECT_EQ(heard("volume"), (V{"triggerEnter walker", "triggerExit walker"}));
        SceneObject::destroyImmediate(volume);
        SceneObject::destroyImmediate(walker);
        game.settings().setLayersCollide(0, 0, true);
        game.settings().setLayersCollide(0, 9, true);
    }
}

// A capsule walked from deep inside a turned volume out through a face leaves
// at the step its surface passes the face, though the volume's box, turned
// with it, still holds it; upright or lying, the capsule is not searched
// again while it cannot have left.
TEST_F(Physics3DTest, ACapsuleWalkedOutOfATurnedVolumeLeavesAtItsFace) {
    struct Case {
        const char* name;
        Vector3 turn;  // of the capsule, Euler angles
        int leftAt;
    };
    const Case cases[] = {
        // The face is 4 out; the capsule's surface reaches 0.60, 0.25 and 0.75 beyond its centre.
        {"upright", {0, 0, 0}, 37},
        {"lying across the way out", {90, 0, 0}, 35},
        {"lying along the way out", {0, 0, -45}, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* volume = box("volume", {0, 0, 0}, {8, 8, 8}, true);
        volume->setEulerAngles({0, 0, 45});
        listen(volume, "volume");
        SceneObject* walker = game.createObject("walker");
        walker->setEulerAngles(c.turn);
        auto* capsule = walker->addComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1.5f;
        const Vector3 out{std::sqrt(0.5f), std::sqrt(0.5f), 0};  // the normal of a face
        int leftAt = -1;
        for (int i = 0; i <= 40 && leftAt < 0; ++i) {
            walker->setPosition(out * (0.125f * static_cast<float>(i)));
            steps(1);
            if (count("volume triggerExit walker") == 1) leftAt = i;
        }
        EXPECT_EQ(leftAt, c.leftAt);
        EXPECT_EQ(heard("volume"), (V{"triggerEnter walker", "triggerExit walker"}));
        SceneObject::destroyImmediate(volume);
        SceneObject::destroyImmediate(walker);
    }
}

// A box that jumps out of a box turned another way, through the face nearest
// the centre of one inside the other, leaves at that step; while that centre
// stays deep inside, the pair is not searched again.
TEST_F(Physics3DTest, ABoxJumpingOutOfABoxTurnedAnotherWayLeavesAtOnce) {
    const Vector3 x{std::sqrt(0.5f), std::sqrt(0.5f), 0}, y{-std::sqrt(0.5f), std::sqrt(0.5f), 0};  // the volume's axes
    const float c20 = std::cos(20 * kDeg2Rad), s20 = std::sin(20 * kDeg2Rad);
    const Vector3 wx{c20, s20, 0}, wy{-s20, c20, 0};  // the axes of a walker turned 20 degrees about z
    struct Case {
        const char* name;
        Vector3 volumeSize, walkerSize;
        Vector3 walkerTurn;  // the volume is turned 45 degrees about z
        Vector3 from, jump;  // of the walker's centre
        bool leaves;
    };
    const Case cases[] = {
        {"a small box out of a thin volume", {8, 1, 8}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, {0, 0, 0}, y * 1.5f, true},
        {"a small box within a thin volume", {8, 1, 8}, {0.5f, 0.5f, 0.5f}, {30, 10, 0}, {0, 0, 0}, x * 3, false},
        // The volume's centre is 0.5 in from the large box's face.
        {"a large box off a small volume", {0.5f, 0.5f, 0.5f}, {8, 8, 8}, {0, 0, 20}, wx * -3.5f, wx * -1.5f, true},
        {"a large box about a small volume", {0.5f, 0.5f, 0.5f}, {8, 8, 8}, {0, 0, 20}, wx * -3.5f, wy * 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* volume = box("volume", {0, 0, 0}, c.volumeSize, true);
        volume->setEulerAngles({0, 0, 45});
        listen(volume, "volume");
        SceneObject* walker = box("walker", c.from + Vector3{0, 0, 0.001f}, c.walkerSize);
        walker->setEulerAngles(c.walkerTurn);
        steps(1);
        walker->setPosition(c.from);  // moved: kinematic from now on
        steps(3);
        ASSERT_EQ(heard("volume"), (V{"triggerEnter walker"}));
        const int stays = count("volume triggerStay walker");
        walker->setPosition(c.from + c.jump);
        steps(1);
        EXPECT_EQ(count("volume triggerExit walker"), c.leaves ? 1 : 0);
        steps(2);
        EXPECT_EQ(count("volume triggerStay walker"), stays + (c.leaves ? 0 : 3));
        SceneObject::destroyImmediate(volume);
        SceneObject::destroyImmediate(walker);
    }
}

// A pair that ends, by parting or by one shape switched off (also by a call-back
// amid the pairs' call-backs), leaves the pairs at the end of its step, the last
// taking its place: the pairs that stay are heard in that order from the next
// step on.
TEST_F(Physics3DTest, APairThatEndsLeavesItsPlaceToTheLastPair) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* first, const std::string& last, Contacts3D& volume)> end;
    };
    const Case cases[] = {
        {"parting", [](SceneObject* o, const std::string&, Contacts3D&) { o->setPosition({40, 0, 0}); }},
        {"switched off",
         [](SceneObject* o, const std::string&, Contacts3D&) { o->getComponent<BoxCollider>()->setEnabled(false); }},
        {"switched off by the last pair's stay",
         [](SceneObject* o, const std::string& last, Contacts3D& v) {
             v.onEvent = [o, last](const std::string& kind, Collider& other) {
                 if (kind == "triggerStay" && other.gameObject()->name() == last)
                     o->getComponent<BoxCollider>()->setEnabled(false);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* volume = box("volume", {0, 0, 0}, {10, 10, 10}, true);
        Contacts3D* listener = listen(volume, "volume");
        std::vector<SceneObject*> walkers;
        for (int i = 0; i < 3; ++i) {
            SceneObject* w = box(std::string(1, static_cast<char>('a' + i)), {2.0f * static_cast<float>(i - 1), 0, 0.001f},
                                 {0.5f, 0.5f, 0.5f});
            walkers.push_back(w);
        }
        steps(1);
        for (SceneObject* w : walkers) w->setPosition(w->position() - Vector3{0, 0, 0.001f});  // kinematic from now on
        steps(2);
        // The order the stays come in, which is the table's.
        const auto staysOfAStep = [&] {
            log.clear();
            steps(1);
            V names;
            for (const std::string& e : log)
                if (e.rfind("volume triggerStay ", 0) == 0) names.push_back(e.substr(19));
            return names;
        };
        const V order = staysOfAStep();
        ASSERT_EQ(order.size(), 3u);
        c.end(game.find(order[0]), order[2], *listener);
        steps(1);
        listener->onEvent = nullptr;
        EXPECT_EQ(staysOfAStep(), (V{order[2], order[1]}));
        SceneObject::destroyImmediate(volume);
        for (SceneObject* w : walkers) SceneObject::destroyImmediate(w);
    }
}

TEST_F(Physics3DTest, StaticShapesNeverReportToEachOther) {
    listen(box("a", {0, 0, 0}, {1, 1, 1}, true), "a");
    listen(box("b", {0.2f, 0, 0}, {1, 1, 1}), "b");
    steps(5);
    EXPECT_TRUE(log.empty());
}

// A world that stepped with nothing in it takes in shapes as one that never stepped: the
// layers set meanwhile hold for the first pairs, and the first touch enters at once.
TEST_F(Physics3DTest, AWorldThatSteppedEmptyTakesShapesInAsNew) {
    steps(5);
    game.settings().setLayersCollide(8, 9, false);
    steps(5);
    SceneObject* zone = box("zone", {0, 0, 0}, {2, 2, 2}, true);
    listen(zone, "zone");
    SceneObject* apart = box("apart", {-5, 0, 0}, {1, 1, 1});
    apart->setLayer(9);
    zone->setLayer(8);
    SceneObject* walker = box("walker", {5, 0, 0}, {1, 1, 1});
    steps(1);
    EXPECT_TRUE(log.empty());
    walker->setPosition({0.5f, 0, 0});
    apart->setPosition({-0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(heard("zone"), (V{"triggerEnter walker"}));
    EXPECT_EQ(count("zone triggerStay apart"), 0);
}

TEST_F(Physics3DTest, SolidShapesMovedByCodeCollideAndFlipKinds) {
    SceneObject* block = box("block", {0, 0, 0}, {2, 2, 2});
    listen(block, "block");
    SceneObject* probe = box("probe", {5, 0, 0}, {1, 1, 1});
    steps(1);
    probe->setPosition({0.5f, 0.5f, 0});
    steps(2);
    block->getComponent<BoxCollider>()->isTrigger = true;
    steps(2);
    block->getComponent<BoxCollider>()->isTrigger = false;
    steps(2);
    EXPECT_EQ(heard("block"), (V{"collisionEnter probe", "collisionExit probe", "triggerEnter probe", "triggerExit probe",
                                 "collisionEnter probe"}));
}

TEST_F(Physics3DTest, TriggerFlipAgainstATriggerKeepsThePair) {
    SceneObject* block = box("block", {0, 0, 0}, {2, 2, 2});
    listen(block, "block");
    SceneObject* player = box("player", {5, 0, 0}, {1, 1, 1}, true);
    steps(1);
    player->setPosition({0, 0, 0});
    steps(2);
    block->getComponent<BoxCollider>()->isTrigger = true;
    steps(2);
    EXPECT_EQ(heard("block"), (V{"triggerEnter player"}));
}

struct Leave3D {
    const char* name;
    std::function<void(Game&, SceneObject* zone)> leave;
    bool zoneHearsExit;
};

class LeavingPair3D : public Physics3DTest, public ::testing::WithParamInterface<Leave3D> {};

TEST_P(LeavingPair3D, EndsWithOneExit) {
    SceneObject* zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
    listen(zone, "zone");
    SceneObject* ball = game.createObject("ball");
    ball->setPosition({0, 10, 0});
    ball->addComponent<SphereCollider>();
    ball->addComponent<Rigidbody>()->useGravity = false;
    listen(ball, "ball");
    steps(1);
    ball->setPosition({0, 0, 0});
    steps(2);
    ASSERT_EQ(count("zone triggerEnter ball"), 1);
    log.clear();
    GetParam().leave(game, zone);
    steps(1);
    EXPECT_EQ(count("ball triggerExit zone"), 1);
    EXPECT_EQ(count("zone triggerExit ball"), GetParam().zoneHearsExit ? 1 : 0);
    log.clear();
    steps(3);
    EXPECT_TRUE(log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeavingPair3D,
    ::testing::Values(
        Leave3D{"ColliderDisabled", [](Game&, SceneObject* z) { z->getComponent<BoxCollider>()->setEnabled(false); }, true},
        Leave3D{"Deactivated", [](Game&, SceneObject* z) { z->setActive(false); }, false},
        Leave3D{"Destroyed", [](Game& g, SceneObject* z) { g.destroy(z); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3DTest, BodyObjectHearsItsChildsShapeWithTheChildsTag) {
    game.settings().declareTag("Sensor");
    SceneObject* enemy = game.createObject("enemy");
    enemy->setPosition({0, 10, 0});
    enemy->addComponent<Rigidbody>()->useGravity = false;
    listen(enemy, "enemy");
    SceneObject* head = box("head", {0, 10, 0}, {1, 1, 1}, true);
    head->setParent(enemy);
    head->setTag("Sensor");
    SceneObject* zone = box("zone", {0, 0, 0}, {3, 3, 3}, true);
    listen(zone, "zone")->onEvent = [&](const std::string&, Collider& other) { tagSeen = other.gameObject()->tag(); };
    steps(1);
    enemy->setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(heard("enemy"), (V{"triggerEnter zone"}));
    EXPECT_EQ(heard("zone"), (V{"triggerEnter head"}));
    EXPECT_EQ(tagSeen, "Sensor");
    EXPECT_EQ(head->getComponent<Collider>()->attachedRigidbody(), enemy->getComponent<Rigidbody>());
}

// ---------------------------------------------------------------- queries

// What a query takes in is only what changed since the last sync; each row changes the
// hierarchy above a trigger, and the query must find it where its object now is.
TEST_F(Physics3DTest, CollidersFollowTheirParentsAndNewParents) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* parent, SceneObject* child, SceneObject* elsewhere)> change;
        Vector3 expected;
    };
    const Case cases[] = {
        {"its parent's move", [](SceneObject* p, SceneObject*, SceneObject*) { p->setPosition({5, 0, 0}); }, {7, 0, 0}},
        {"its parent's turn", [](SceneObject* p, SceneObject*, SceneObject*) { p->setEulerAngles({0, 0, 90}); }, {0, 2, 0}},
        {"moving under another object", [](SceneObject*, SceneObject* c, SceneObject* e) { c->setParent(e, false); },
         {-4, 0, 0}},
        {"its parent moving under another, which then moves",
         [](SceneObject* p, SceneObject*, SceneObject* e) {
             p->setParent(e, false);
             e->setPosition({-7, 0, 0});
         },
         {-5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        SceneObject* parent = g.createObject("parent");
        SceneObject* child = g.createObject("child", parent);
        child->setLocalPosition({2, 0, 0});
        auto* shape = child->addComponent<SphereCollider>();
        shape->radius = 0.25f;
        shape->isTrigger = true;
        SceneObject* elsewhere = g.createObject("elsewhere");
        elsewhere->setPosition({-6, 0, 0});
        g.step(Game::kFixedDeltaTime);
        c.change(parent, child, elsewhere);
        EXPECT_EQ(Physics::overlapSphere(c.expected, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide),
                  std::vector<Collider*>{shape});
        EXPECT_TRUE(Physics::overlapSphere({2, 0, 0}, 0.1f, Physics::kAllLayers, QueryTriggerInteraction::Collide).empty());
    }
}

TEST_F(Physics3DTest, RaycastLimitsMasksTriggersAndStartingInside) {
    box("floor", {0, -5, 0}, {10, 1, 10});
    SceneObject* zone = box("zone", {0, -2, 0}, {2, 1, 2}, true);
    SceneObject* ignored = box("ignored", {0, -1, 0}, {1, 0.2f, 1});
    ignored->setLayer(2);
    SceneObject* around = box("around", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // From inside "around": it is not hit; the trigger is, unless ignored.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), zone);
    EXPECT_NEAR(hit.distance, 1.5f, 2e-3f);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, -1, 0}, hit, INFINITY, Physics::kDefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "floor");
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3f);
    EXPECT_NEAR(hit.point.y, -4.5f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, -1, 0}, 1.2f));
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, -1, 0}, hit, INFINITY, Physics::kAllLayers));
    EXPECT_EQ(hit.gameObject(), ignored);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 1, 0}));
    (void)around;
}

TEST_F(Physics3DTest, OverlapSphereFindsShapesOfEveryKind) {
    box("box", {0, 0, 0}, {1, 1, 1});
    SceneObject* s = game.createObject("sphere");
    s->setPosition({3, 0, 0});
    s->addComponent<SphereCollider>()->radius = 0.5f;
    SceneObject* c = game.createObject("capsule");
    c->setPosition({6, 0, 0});
    c->addComponent<CapsuleCollider>();
    SceneObject* m = game.createObject("mesh");
    m->setPosition({9, 0, 0});
    m->addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
    SceneObject* zone = box("zone", {12, 0, 0}, {1, 1, 1}, true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* x : cs) out.push_back(x->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({1.5f, 0, 0}, 1.05f)), (V{"box", "sphere"}));
    EXPECT_EQ(names(Physics::overlapSphere({6, 0.9f, 0}, 0.2f)), (V{"capsule"}));
    EXPECT_EQ(names(Physics::overlapSphere({9, 0.1f, 0}, 0.2f)), (V{"mesh"}));
    EXPECT_EQ(names(Physics::overlapSphere({12, 0, 0}, 0.2f)), (V{"zone"}));
    EXPECT_TRUE(Physics::overlapSphere({12, 0, 0}, 0.2f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).empty());
    zone->setPosition({30, 0, 0});
    EXPECT_EQ(names(Physics::overlapSphere({30, 0, 0}, 0.2f)), (V{"zone"}));
    SceneObject* flat = box("flat", {40, 0, 0}, {1, 0, 1});
    EXPECT_TRUE(Physics::overlapSphere({40, 0, 0}, 0.2f).empty());
    flat->getComponent<BoxCollider>()->size = {1, 0.01f, 1};
    EXPECT_EQ(names(Physics::overlapSphere({40, 0, 0}, 0.2f)), (V{"flat"}));
}

TEST_F(Physics3DTest, CopiesOfATemplateCollideOnTheirOwn) {
    SceneObject* tpl = game.createTemplate("crate");
    tpl->addComponent<BoxCollider>();
    tpl->addComponent<Rigidbody>();
    box("ground", {0, 0, 0}, {20, 1, 20});
    SceneObject* a = game.instantiate(*tpl);
    a->setPosition({-3, 3, 0});
    SceneObject* b = game.instantiate(*tpl);
    b->setPosition({3, 3, 0});
    game.runFor(2.0f);
    EXPECT_NEAR(a->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(b->position().y, 1.0f, 0.05f);
    EXPECT_NEAR(tpl->position().y, 0.0f, 1e-6f);
}

// A body carrying solid shapes of its own and a trigger blade further down its hierarchy:
// the blade meets a receiver as itself, whatever the body's own shapes touch.
TEST_F(Physics3DTest, TriggerBladeUnderAKinematicBodyEntersAsItself) {
    enum class Move { Transform, MovePosition, Swing };
    struct Case {
        const char* name;
        int bladeDepth;   // 1: a child of the body's object; 2: a grandchild
        bool bladeBody;   // the blade carries a kinematic body of its own
        Move move;        // the root moves by its transform or its body; a swing moves the arm alone
        bool rootInside;  // the root's own box sits in the receiver throughout
    };
    const Case cases[] = {
        {"child", 1, false, Move::Transform, false},
        {"grandchild", 2, false, Move::Transform, false},
        {"grandchild, root moved by its body", 2, false, Move::MovePosition, false},
        {"grandchild with its own body", 2, true, Move::Transform, false},
        {"grandchild with its own body, root moved by its body", 2, true, Move::MovePosition, false},
        {"grandchild swung in beside the root already inside", 2, false, Move::Swing, true},
        {"grandchild with its own body swung in beside the root", 2, true, Move::Swing, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heardHere;
        Game g;
        SceneObject* player = g.createObject("Player");
        player->addComponent<BoxCollider>()->size = {1, 2, 1};
        auto* body = player->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* hearsPlayer = player->addComponent<Contacts3D>();
        hearsPlayer->log = &heardHere;
        hearsPlayer->label = "Player";
        SceneObject* holder = player;
        if (c.bladeDepth == 2) {
            holder = g.createObject("braccio", player);
            holder->setLocalPosition({0.5f, 0, 0});
        }
        // 1.5 to 2.5 ahead of the root.
        SceneObject* blade = g.createObject("lama", holder);
        blade->setPosition({2, 0, 0});
        auto* edge = blade->addComponent<BoxCollider>();
        edge->size = {1, 0.2f, 0.2f};
        edge->isTrigger = true;
        if (c.bladeBody) {
            auto* own = blade->addComponent<Rigidbody>();
            own->isKinematic = true;
            own->useGravity = false;
        }
        SceneObject* lever = g.createObject("lever");
        lever->setPosition({c.rootInside ? 0.0f : 6.0f, 0, 0});
        auto* leverBox = lever->addComponent<BoxCollider>();
        leverBox->isTrigger = true;
        Collider* seen = nullptr;
        auto* hearsLever = lever->addComponent<Contacts3D>();
        hearsLever->log = &heardHere;
        hearsLever->label = "lever";
        hearsLever->onEvent = [&](const std::string& kind, Collider& other) {
            if (kind == "triggerEnter" && other.gameObject() == blade) seen = &other;
        };
        auto bladeIn = [&](bool in) {
            if (c.move == Move::Swing) holder->setLocalPosition({in ? -1.5f : 0.5f, 0, 0});
            else if (c.move == Move::MovePosition) body->movePosition({in ? 4.0f : -4.0f, 0, 0});
            else player->setPosition({in ? 4.0f : -4.0f, 0, 0});
        };
        g.step(Game::kFixedDeltaTime);
        EXPECT_EQ(heardHere.empty(), !c.rootInside);
        heardHere.clear();
        bladeIn(true);
        g.step(Game::kFixedDeltaTime);
        g.step(Game::kFixedDeltaTime);
        auto times = [&](const std::string& entry) {
            return static_cast<int>(std::count(heardHere.begin(), heardHere.end(), entry));
        };
        EXPECT_EQ(times("lever triggerEnter lama"), 1);
        EXPECT_EQ(times("lever triggerStay lama"), 1);
        EXPECT_EQ(seen, edge);
        // The body's object hears its child's shape; a blade with a body of its own is apart.
        EXPECT_EQ(times("Player triggerEnter lever"), c.bladeBody ? 0 : 1);
        EXPECT_EQ(times("lever triggerEnter Player"), 0);
        EXPECT_EQ(times("lever triggerExit Player"), 0);
        bladeIn(false);
        g.step(Game::kFixedDeltaTime);
        EXPECT_EQ(times("lever triggerExit lama"), 1);
        EXPECT_EQ(times("lever triggerExit Player"), 0);
    }
}

// Taking a shape out of a body renumbers the shapes after it; contacts
// found before must still be reported as the shape that made them.
TEST_F(Physics3DTest, ShapeTakenOutOfABodyLeavesTheOthersPairsAlone) {
    SceneObject* cart = game.createObject("cart");
    auto* body = cart->addComponent<Rigidbody>();
    body->isKinematic = true;
    SceneObject* parts[3];
    for (int i = 0; i < 3; ++i) {
        parts[i] = box("part" + std::to_string(i), {i * 2.0f, 0, 0}, {1, 1, 1});
        parts[i]->setParent(cart);
    }
    SceneObject* zone = box("zone", {4, 0, 0}, {1.5f, 1.5f, 1.5f}, true);
    listen(zone, "zone");
    steps(2);
    ASSERT_EQ(heard("zone"), (V{"triggerEnter part2"}));
    log.clear();
    parts[1]->getComponent<BoxCollider>()->setEnabled(false);
    steps(3);
    EXPECT_EQ(heard("zone"), V{});
    EXPECT_EQ(count("zone triggerStay part2"), 3);
}

// ---------------------------------------------------------------- who hears

namespace {

// Handles contacts through the class it derives from.
struct InheritedContacts3D : Contacts3D {};
// Handles one call-back only.
struct EnterOnly3D : Component {
    std::vector<std::string>* log = nullptr;
    void onTriggerEnter(Collider& o) override { log->push_back("enterOnly triggerEnter " + o.gameObject()->name()); }
};
// Handles no contacts.
struct NoContactCalls3D : Component {
    void update() override {}
};

}  // namespace

// Delivery skips the classes that handle nothing of the event: what each
// class declares, itself or through its base, is what it hears.
TEST_F(Physics3DTest, ContactCallsReachTheClassesThatHandleThem) {
    struct Case {
        const char* name;
        const ClassInfo& info;
        unsigned expected;
    };
    const unsigned all3D = kHasTriggerEnter | kHasTriggerStay | kHasTriggerExit | kHasCollisionEnter |
                           kHasCollisionStay | kHasCollisionExit;
    ClassRegistry& r = ClassRegistry::instance();
    const Case cases[] = {
        {"a recorder", r.of<Contacts3D>(), all3D},
        {"its subclass", r.of<InheritedContacts3D>(), all3D},
        {"one call-back", r.of<EnterOnly3D>(), kHasTriggerEnter},
        {"none", r.of<NoContactCalls3D>(), 0},
        {"a collider", r.of<BoxCollider>(), 0},
    };
    const unsigned contactFlags = all3D | kHasTriggerEnter2D | kHasTriggerStay2D | kHasTriggerExit2D |
                                  kHasCollisionEnter2D | kHasCollisionStay2D | kHasCollisionExit2D;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info.callbacks & contactFlags, c.expected);
    }
    EXPECT_EQ(contactCallbackFlag(true, true, 1), kHasTriggerStay);
    EXPECT_EQ(contactCallbackFlag(false, false, 2), kHasCollisionExit2D);

    SceneObject* zone = box("zone", {5, 0, 0}, {2, 2, 2}, true);
    zone->addComponent<NoContactCalls3D>();
    auto* inherited = zone->addComponent<InheritedContacts3D>();
    inherited->log = &log;
    inherited->label = "zone";
    zone->addComponent<EnterOnly3D>()->log = &log;
    SceneObject* hero = box("hero", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    for (int i = 0; i < 60; ++i) {
        hero->setPosition({i * 0.2f, 0, 0});
        steps(1);
    }
    EXPECT_EQ(heard("zone"), (V{"triggerEnter hero", "triggerExit hero"}));
    EXPECT_GE(count("zone triggerStay hero"), 10);
    EXPECT_EQ(count("enterOnly triggerEnter hero"), 1);
}

// A trigger call-back goes to the shape's own object, then to its body's, in
// every phase: one that throws is logged under its own name and the rest still
// hear; one that switches its object off silences the rest of that object, not
// the body's.
TEST_F(Physics3DTest, TriggerCallsGoOnPastAThrowAndStopAtTheirObjectSwitchedOff) {
    struct Case {
        const char* kind;    // the call-back the blade's first listener acts at
        bool switchOff;      // it switches its object off rather than throw
        const char* logged;  // what the error names, if it throws
    };
    const Case cases[] = {
        {"triggerEnter", false, "Error in onTriggerEnter of Contacts3D on 'blade': bad handler"},
        {"triggerStay", false, "Error in onTriggerStay of Contacts3D on 'blade': bad handler"},
        {"triggerExit", false, "Error in onTriggerExit of Contacts3D on 'blade': bad handler"},
        {"triggerStay", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.switchOff ? " switching off" : " throwing"));
        log.clear();
        Log::clear();
        SceneObject* rig = game.createObject("rig");
        auto* rb = rig->addComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        rig->setPosition({10, 0, 0});
        SceneObject* blade = box("blade", {10, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
        blade->setParent(rig);
        SceneObject* zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
        listen(blade, "first")->onEvent = [&](const std::string& kind, Collider&) {
            if (kind != c.kind) return;
            if (c.switchOff) blade->setActive(false);
            else throw std::runtime_error("bad handler");
        };
        listen(blade, "second");
        listen(rig, "body");
        steps(1);
        rig->setPosition({0, 0, 0});
        steps(2);  // enter, stay
        if (!c.switchOff) {
            rig->setPosition({10, 0, 0});
            steps(1);  // exit
            EXPECT_TRUE(Log::contains(c.logged));
            for (const char* kind : {"triggerEnter", "triggerStay", "triggerExit"}) {
                EXPECT_EQ(count(std::string("first ") + kind + " zone"), 1) << kind;
                EXPECT_EQ(count(std::string("second ") + kind + " zone"), 1) << kind;
                EXPECT_EQ(count(std::string("body ") + kind + " zone"), 1) << kind;
            }
        } else {
            EXPECT_FALSE(blade->activeInHierarchy());
            EXPECT_EQ(count("first triggerStay zone"), 1);
            EXPECT_EQ(count("second triggerStay zone"), 0);
            EXPECT_EQ(count("body triggerStay zone"), 1);
            EXPECT_EQ(count("body triggerExit zone"), 1);
        }
        EXPECT_EQ(count("second triggerEnter zone"), 1);
        SceneObject::destroyImmediate(rig);
        SceneObject::destroyImmediate(zone);
    }
}

// A shape moved at every step keeps the body it sits under up to date: its
// contacts go to its own object and the body's, whichever way the body came or went.
TEST_F(Physics3DTest, AMovingShapeFollowsTheBodyAboveIt) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* holder, SceneObject* shape, SceneObject* cart)> change;
        const char* body;  // the object of the body it ends under, or none
        V enters;
        bool startsOnABody = false;  // the holder carries a body at first
    };
    const Case cases[] = {
        {"moved under a body", [](SceneObject*, SceneObject* s, SceneObject* cart) { s->setParent(cart); }, "cart",
         {"shape triggerEnter zone", "cart triggerEnter zone"}},
        {"its parent moved under a body", [](SceneObject* h, SceneObject*, SceneObject* cart) { h->setParent(cart); },
         "cart", {"shape triggerEnter zone", "cart triggerEnter zone"}},
        {"a body added to its parent",
         [](SceneObject* h, SceneObject*, SceneObject*) { h->addComponent<Rigidbody>()->isKinematic = true; }, "holder",
         {"shape triggerEnter zone", "holder triggerEnter zone"}},
        {"its body removed",
         [](SceneObject* h, SceneObject*, SceneObject*) { Game::current().destroyImmediate(h->getComponent<Rigidbody>()); },
         nullptr, {"shape triggerEnter zone"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        std::vector<std::string> heardHere;
        auto ears = [&](SceneObject* o) {
            auto* e = o->addComponent<Contacts3D>();
            e->log = &heardHere;
            e->label = o->name();
        };
        SceneObject* cart = g.createObject("cart");
        cart->addComponent<Rigidbody>()->isKinematic = true;
        SceneObject* holder = g.createObject("holder");
        if (c.startsOnABody) holder->addComponent<Rigidbody>()->isKinematic = true;
        SceneObject* shape = g.createObject("shape", holder);
        auto* sphere = shape->addComponent<SphereCollider>();
        sphere->radius = 0.25f;
        sphere->isTrigger = true;
        for (SceneObject* o : {cart, holder, shape}) ears(o);
        SceneObject* zone = g.createObject("zone");
        zone->setPosition({0, 50, 0});
        zone->addComponent<BoxCollider>()->size = {100, 1, 100};
        for (int i = 0; i < 3; ++i) {
            shape->setPosition({i * 0.1f, 0, 0});
            g.step(Game::kFixedDeltaTime);
        }
        c.change(holder, shape, cart);
        for (int i = 0; i < 3; ++i) {
            shape->setPosition({i * 0.1f, 50, 0});
            g.step(Game::kFixedDeltaTime);
        }
        Rigidbody* body = sphere->attachedRigidbody();
        EXPECT_EQ(body ? body->gameObject()->name() : "none", c.body ? c.body : "none");
        V enters;
        for (const std::string& e : heardHere)
            if (e.find("Enter") != std::string::npos) enters.push_back(e);
        EXPECT_EQ(enters, c.enters);
    }
}

namespace {

// Handles nothing, and takes the room of a recorder: freed, its place may hold the next recorder.
struct RecorderSized3D : Component {
    unsigned char room[sizeof(Contacts3D) - sizeof(Component)] = {};
};
static_assert(sizeof(RecorderSized3D) == sizeof(Contacts3D));

}  // namespace

// Who hears a pair's stays is known ahead of the call: a listener that joins
// a pair already touching hears its stays from the next call on, wherever and
// however it came, and one that leaves hears no more.
// A stay call-back of the pair's first side that switches the other shape off
// ends the pair there: the other side hears its exit, and no stay after it.
TEST_F(Physics3DTest, AStayThatSwitchesTheOtherShapeOffEndsThePairForBothSides) {
    SceneObject* zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
    SceneObject* blade = box("blade", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    bool armed = false;
    listen(zone, "zone")->onEvent = [&](const std::string& kind, Collider& other) {
        if (armed && kind == "triggerStay") {
            armed = false;
            other.setEnabled(false);
        }
    };
    listen(blade, "blade");
    steps(1);
    blade->setPosition({0, 0, 0.001f});  // moved: the pair of the two is tested
    steps(3);
    ASSERT_EQ(count("blade triggerStay zone"), 2);
    armed = true;
    steps(3);
    EXPECT_EQ(heard("blade"), (V{"triggerEnter zone", "triggerExit zone"}));
    EXPECT_EQ(count("blade triggerStay zone"), 2);
    EXPECT_EQ(count("zone triggerStay blade"), 3);
    EXPECT_EQ(log.back(), "blade triggerExit zone");
}

TEST_F(Physics3DTest, AListenerJoiningAStayingPairHearsItsStays) {
    enum class Where { Zone, BodyObject, ByTheOtherSide, InAFreedPlace, BeforeAQuietOne };
    struct Case {
        const char* name;
        Where where;
        const char* heardAs;  // what the new listener logs at each stay
    };
    const Case cases[] = {
        {"on the zone's object", Where::Zone, "new triggerStay blade"},
        {"on the object of the body carrying the shape", Where::BodyObject, "new triggerStay zone"},
        {"added by the other side's stay call-back", Where::ByTheOtherSide, "new triggerStay blade"},
        {"where a quiet component was freed", Where::InAFreedPlace, "new triggerStay blade"},
        // In the room its list has, the zone's last component then hears what the one before it did.
        {"followed by a quiet component", Where::BeforeAQuietOne, "new triggerStay blade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The blade's shape is made first, so its side of the pair hears first.
        SceneObject* rig = game.createObject("rig");
        auto* rb = rig->addComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        SceneObject* blade = box("blade", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
        blade->setParent(rig);
        SceneObject* zone = box("zone", {0, 0, 0}, {4, 4, 4}, true);
        zone->addComponent<NoContactCalls3D>();
        auto* quiet = zone->addComponent<RecorderSized3D>();
        if (c.where == Where::BeforeAQuietOne) {
            // Room made in the zone's list, so that the two components to come take it in place.
            auto* spare = zone->addComponent<RecorderSized3D>();
            auto* other = zone->addComponent<RecorderSized3D>();
            SceneObject::destroyImmediate(spare);
            SceneObject::destroyImmediate(other);
        }
        bool arm = false;
        Contacts3D* added = nullptr;
        auto addTo = [&](SceneObject* o) {
            added = o->addComponent<Contacts3D>();
            added->log = &log;
            added->label = "new";
        };
        listen(blade, "blade")->onEvent = [&](const std::string& kind, Collider&) {
            if (arm && kind == "triggerStay") {
                arm = false;
                addTo(zone);
            }
        };
        steps(3);
        ASSERT_EQ(count("blade triggerStay zone"), 2);
        switch (c.where) {
            case Where::Zone: addTo(zone); break;
            case Where::BodyObject: addTo(rig); break;
            case Where::ByTheOtherSide: arm = true; break;
            case Where::BeforeAQuietOne:
                addTo(zone);
                zone->addComponent<RecorderSized3D>();
                break;
            case Where::InAFreedPlace:
                // Freed at the end of a frame that runs no step, and replaced before the next step.
                SceneObject::destroyImmediate(quiet);
                game.step(Game::kFixedDeltaTime / 2);
                addTo(zone);
                game.step(Game::kFixedDeltaTime / 2);
                steps(4);
                break;
        }
        if (c.where != Where::InAFreedPlace) steps(5);
        EXPECT_EQ(count(c.heardAs), 5);
        SceneObject::destroyImmediate(added);
        steps(3);
        EXPECT_EQ(count(c.heardAs), 5);
        EXPECT_EQ(count("blade triggerStay zone"), 10);
        SceneObject::destroyImmediate(rig);
        SceneObject::destroyImmediate(zone);
    }
}

// ---------------------------------------------------------------- broad phase
// How the broad phase finds the pairs of shapes moved by code.

// Bullet leaves the box of a moving shape too large for its tree where it was:
// moved by code onto a small shape, such a shape meets it only if its box moves.
TEST_F(Physics3DTest, AShapeTooLargeForTheTreeKeepsItsBoxWhenMoved) {
    struct Case {
        float size;
        bool meets;
    };
    const Case cases[] = {{4e5f, true}, {2e6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        log.clear();
        SceneObject* small = box("small", {0, 0, 0}, {1, 1, 1}, true);
        listen(small, "small");
        SceneObject* large = box("large", {0, 4 * c.size, 0}, {c.size, c.size, c.size}, true);
        steps(1);
        // The first move makes it kinematic with a box of its own; the second is a plain move.
        large->setPosition({0, 3 * c.size, 0});
        steps(1);
        large->setPosition({0, 0, 0});
        steps(2);
        EXPECT_EQ(heard("small"), c.meets ? std::vector<std::string>{"triggerEnter large"} : std::vector<std::string>{});
        SceneObject::destroyImmediate(small);
        SceneObject::destroyImmediate(large);
        steps(1);
    }
}

// A mover that meets a still shape and a moving one at once meets them in the
// order of the search that finds both anew, the still one first: whether its box
// came near enough to the moving one's for a pair before and parted again, or
// jumped just out of reach (a box moved off its own is set without a margin).
TEST_F(Physics3DTest, AMoverMeetsTwoShapesInTheOrderOfTheSearchThatFindsThem) {
    struct Case {
        const char* name;
        float nearX;  // where the mover comes near the moving shape, apart from it
        int away;     // steps it then spends far off
    };
    const Case cases[] = {{"came near and parted", 2.05f, 5}, {"jumped just out of reach", 2.11f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* still = box("still", {0, 3, 0}, {1, 1, 1}, true);
        SceneObject* moving = box("moving", {0, 0, 0}, {1, 1, 1}, true);
        SceneObject* mover = box("mover", {40, 0, 0}, {3, 3, 3}, true);
        listen(mover, "mover");
        int step = 0;
        auto next = [&](Vector3 moverAt) {
            moving->setPosition({0, 0, 0.001f * static_cast<float>(step++ % 2)});
            mover->setPosition(moverAt);
            steps(1);
        };
        for (int i = 0; i < 4; ++i) next({40, 0, static_cast<float>(i)});
        next({c.nearX, 0, 0});
        for (int i = 0; i < c.away; ++i) next({40, 0, 2.0f * static_cast<float>(i + 5)});
        next({0, 1.5f, 0});
        EXPECT_EQ(heard("mover"), (std::vector<std::string>{"triggerEnter still", "triggerEnter moving"}));
        SceneObject::destroyImmediate(still);
        SceneObject::destroyImmediate(moving);
        SceneObject::destroyImmediate(mover);
        steps(1);
    }
}

// A shape that leaves a still one and comes back, never far enough to search its
// neighbours anew, meets it each time: Bullet drops the pair of boxes that parted,
// and the mover's note that their pair is there goes with it.
TEST_F(Physics3DTest, AShapeComingBackToAStillOneMeetsItEachTime) {
    struct Case {
        const char* name;
        int stepsAway;  // at each visit away
    };
    const Case cases[] = {{"back at once", 1}, {"back after a while", 6}};
    float z = 0;  // each case far from the last
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        box("still", {1.2f, 0, z}, {0.5f, 0.5f, 0.5f}, true);
        SceneObject* mover = box("mover", {0, 0, z}, {0.5f, 0.5f, 0.5f}, true);
        listen(mover, "mover");
        int step = 0;
        auto at = [&](float x, int n) {
            for (int i = 0; i < n; ++i) {
                // Moved at every step: it stays among the moving boxes.
                mover->setPosition({x, 0, z + 0.001f * static_cast<float>(step++ % 2)});
                steps(1);
            }
        };
        at(0, 4);
        for (int visit = 0; visit < 4; ++visit) {
            at(0.9f, 3);
            at(0, c.stepsAway);
        }
        EXPECT_EQ(count("mover triggerEnter still"), 4);
        EXPECT_EQ(count("mover triggerExit still"), 4);
        z += 100;
    }
}

// The same when the pair parts while the still shape itself moves for a few steps (a pair
// of two moving boxes says nothing of the still ones), and when it parts as the shape
// goes away and comes back: each time the still shape stops, the mover meets it again.
TEST_F(Physics3DTest, AShapeComingBackToAStillOneThatMovedMeetsItEachTime) {
    struct Case {
        const char* name;
        float stillAway;  // where the still shape goes while the pair parts
        bool moverLeaves; // the mover steps back too
    };
    const Case cases[] = {{"parted by the mover while the other one moves", 1.2f, true},
                          {"parted by the other one going and coming back", 3.0f, false}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject* other = box("still", {1.2f, 0, z}, {0.5f, 0.5f, 0.5f}, true);
        SceneObject* mover = box("mover", {0, 0, z}, {0.5f, 0.5f, 0.5f}, true);
        listen(mover, "mover");
        int step = 0;
        auto at = [&](float moverX, float otherX, bool otherMoves, int n) {
            for (int i = 0; i < n; ++i) {
                const float wobble = 0.001f * static_cast<float>(step++ % 2);
                mover->setPosition({moverX, 0, z + wobble});
                if (otherMoves) other->setPosition({otherX, 0, z + wobble});
                steps(1);
            }
        };
        // Moved once, then left alone: a moving shape of its own, in the still tree.
        at(0, 1.2f, true, 1);
        at(0, 1.2f, false, 4);
        for (int visit = 0; visit < 3; ++visit) {
            at(0.9f, 1.2f, false, 3);
            at(c.moverLeaves ? 0.0f : 0.9f, c.stillAway, true, 2);
            at(c.moverLeaves ? 0.0f : 0.9f, 1.2f, true, 1);
            at(c.moverLeaves ? 0.0f : 0.9f, 1.2f, false, 4);
        }
        // Back in place, the shape meets the mover still standing there.
        EXPECT_EQ(count("mover triggerEnter still"), c.moverLeaves ? 3 : 4);
        EXPECT_EQ(count("mover triggerExit still"), 3);
        z += 100;
    }
}
