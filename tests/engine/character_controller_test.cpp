#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"

using namespace engine;

namespace {

// Records the hits of its controller and may act on them.
struct HitLog : Component {
    std::vector<std::string> names;
    std::vector<CollisionFlags> flagsSeen;  // the controller's flags inside each call
    std::vector<ControllerColliderHit> hits;
    std::function<void(ControllerColliderHit&)> onHit;
    void onControllerColliderHit(ControllerColliderHit& h) override {
        names.push_back(h.gameObject->name());
        flagsSeen.push_back(h.controller->collisionFlags());
        hits.push_back(h);
        if (onHit) onHit(h);
    }
};

struct TriggerLog : Component {
    std::vector<std::string> events;
    void onTriggerEnter(Collider& o) override { events.push_back("enter " + o.gameObject()->name()); }
    void onTriggerExit(Collider& o) override { events.push_back("exit " + o.gameObject()->name()); }
};

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        // A floor with its top at y = 0.
        floor = box("floor", {0, -0.5f, 0}, {100, 1, 10});
        hero = game.createObject("pInput");
        cc = hero->addComponent<CharacterController>();
        cc->radius = 0.5f;
        cc->height = 2;
        hits = hero->addComponent<HitLog>();
        placeOnFloor(0);
    }
    SceneObject* box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false) {
        SceneObject* o = game.createObject(name);
        o->setPosition(at);
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return o;
    }
    // Stands the controller on the floor (its centre one unit up) and lets it settle.
    void placeOnFloor(float x) {
        hero->setPosition({x, 1.05f + cc->skinWidth, 0});
        for (int i = 0; i < 5; ++i) frame({0, -0.1f, 0});
    }
    CollisionFlags frame(Vector3 motion, float dt = 1 / 60.f) {
        game.step(dt);
        return cc->move(motion);
    }
    float bottom() const { return hero->position().y - 1.0f; }

    Game game;
    SceneObject* floor = nullptr;
    SceneObject* hero = nullptr;
    CharacterController* cc = nullptr;
    HitLog* hits = nullptr;
};

bool has(CollisionFlags f, CollisionFlags bit) { return any(f & bit); }

}  // namespace

ENGINE_REGISTER_COMPONENT(HitLog, r) {}
ENGINE_REGISTER_COMPONENT(TriggerLog, r) {}

TEST_F(ControllerTest, StandsOnTheFloorAtItsSkinWidth) {
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(bottom(), cc->skinWidth, 2e-3f);
}

TEST_F(ControllerTest, WalksAlongTheFloorReportingBelowEveryFrame) {
    float y = hero->position().y;
    for (int i = 0; i < 120; ++i) {
        CollisionFlags f = frame({12 / 60.f, -1 / 60.f, 0});
        ASSERT_EQ(f, CollisionFlags::Below) << "frame " << i;
    }
    EXPECT_NEAR(hero->position().x, 24.0f, 1e-3f);
    EXPECT_NEAR(hero->position().y, y, 2e-3f);
    EXPECT_NEAR(cc->velocity().x, 12.0f, 0.01f);
}

class AtRest : public ControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(AtRest, SmallDownwardMoveReportsBelowEveryFrame) {
    const int fps = GetParam();
    float y = hero->position().y;
    for (int i = 0; i < fps * 2; ++i) {
        CollisionFlags f = frame({0, -1.0f / fps, 0}, 1.0f / fps);
        ASSERT_EQ(f, CollisionFlags::Below) << "frame " << i << " at " << fps << " fps";
    }
    EXPECT_NEAR(hero->position().y, y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AtRest, ::testing::Values(30, 60, 120, 240));

TEST_F(ControllerTest, StopsAtAWallWithTheSidesFlag) {
    box("wall", {5.5f, 2, 0}, {1, 4, 10});  // its face at x = 5
    CollisionFlags f = CollisionFlags::None;
    for (int i = 0; i < 60; ++i) f = frame({0.2f, -0.02f, 0});
    EXPECT_TRUE(has(f, CollisionFlags::Sides));
    EXPECT_TRUE(has(f, CollisionFlags::Below));
    EXPECT_NEAR(hero->position().x, 5.0f - 0.5f - cc->skinWidth, 3e-3f);
    EXPECT_NE(std::find(hits->names.begin(), hits->names.end(), "wall"), hits->names.end());
}

// Each way along the floor, straight or slanting, the wall ahead stops the controller at its
// skin width, and a slanting move slides on along the wall.
TEST_F(ControllerTest, StopsAtAWallWhicheverWayItRunsInto) {
    struct Case {
        const char* name;
        Vector3 wallAt, wallSize, motion;
        int axis;     // across the wall: 0 for x, 2 for z
        float stop;   // the centre's coordinate on that axis once stopped
        float slide;  // how far it gets along the wall's other horizontal axis
    };
    const float gap = 0.5f + 0.08f;
    const Case cases[] = {
        {"+x", {5.5f, 2, 0}, {1, 4, 10}, {0.2f, -0.02f, 0}, 0, 5 - gap, 0},
        {"-x", {-5.5f, 2, 0}, {1, 4, 10}, {-0.2f, -0.02f, 0}, 0, -5 + gap, 0},
        {"+z", {0, 2, 3.5f}, {20, 4, 1}, {0, -0.02f, 0.2f}, 2, 3 - gap, 0},
        {"-z", {0, 2, -3.5f}, {20, 4, 1}, {0, -0.02f, -0.2f}, 2, -3 + gap, 0},
        {"slanting +x+z", {5.5f, 2, 0}, {1, 4, 10}, {0.1f, -0.02f, 0.01f}, 0, 5 - gap, 0.6f},
        {"slanting -x-z", {-5.5f, 2, 0}, {1, 4, 10}, {-0.1f, -0.02f, -0.01f}, 0, -5 + gap, -0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->setPosition({0, 1.05f + cc->skinWidth, 0});
        for (int i = 0; i < 5; ++i) frame({0, -0.1f, 0});
        SceneObject* wall = box("wall", c.wallAt, c.wallSize);
        hits->names.clear();
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < 60; ++i) f = frame(c.motion);
        EXPECT_TRUE(has(f, CollisionFlags::Sides));
        EXPECT_TRUE(has(f, CollisionFlags::Below));
        const Vector3 p = hero->position();
        EXPECT_NEAR(c.axis == 0 ? p.x : p.z, c.stop, 3e-3f);
        EXPECT_NEAR(c.axis == 0 ? p.z : p.x, c.slide, 3e-3f);
        EXPECT_NE(std::find(hits->names.begin(), hits->names.end(), "wall"), hits->names.end());
        game.destroyImmediate(wall);
    }
}

TEST_F(ControllerTest, FallsAndLandsWithTheBelowFlag) {
    hero->setPosition({0, 6, 0});
    float vy = 0;
    int airborne = 0;
    CollisionFlags f = CollisionFlags::None;
    for (int i = 0; i < 120 && !has(f, CollisionFlags::Below); ++i) {
        vy -= 20 / 60.f;
        f = frame({0, vy / 60.f, 0});
        if (f == CollisionFlags::None) ++airborne;
    }
    EXPECT_GT(airborne, 10);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(bottom(), cc->skinWidth, 3e-3f);
}

TEST_F(ControllerTest, BumpsACeilingWithTheAboveFlag) {
    box("ceiling", {0, 3.5f, 0}, {10, 1, 10});  // its underside at y = 3
    CollisionFlags f = frame({0, 2, 0});
    EXPECT_EQ(f, CollisionFlags::Above);
    EXPECT_NEAR(hero->position().y + 1.0f, 3.0f - cc->skinWidth, 3e-3f);
    EXPECT_EQ(hits->names.back(), "ceiling");
}

TEST_F(ControllerTest, HitsEachSolidColliderOnceInFirstTouchOrderAndNeverTriggers) {
    box("zone", {1, 1, 0}, {1, 3, 10}, true);
    box("wall", {3.5f, 2, 0}, {1, 4, 10});
    hits->names.clear();
    hits->flagsSeen.clear();
    hits->hits.clear();
    CollisionFlags previous = cc->collisionFlags();
    CollisionFlags f = cc->move({6, -0.1f, 0});
    EXPECT_EQ(hits->names, (std::vector<std::string>{"wall", "floor"}));
    // Inside the calls the flags were still those of the previous move.
    EXPECT_EQ(hits->flagsSeen, (std::vector<CollisionFlags>{previous, previous}));
    EXPECT_EQ(f, CollisionFlags::Sides | CollisionFlags::Below);
    EXPECT_EQ(cc->collisionFlags(), f);
    const ControllerColliderHit& wall = hits->hits[0];
    EXPECT_NEAR(wall.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(wall.point.x, 3.0f, 2e-2f);
    EXPECT_NEAR(wall.moveDirection.x, std::cos(std::atan2(0.1f, 6.0f)), 1e-4f);
    EXPECT_GT(wall.moveLength, 2.0f);
}

TEST_F(ControllerTest, ReentrantMoveInsideAHitHandler) {
    box("wall", {3.5f, 2, 0}, {1, 4, 10});
    int depth = 0;
    hits->onHit = [&](ControllerColliderHit& h) {
        if (h.gameObject->name() == "wall" && depth == 0) {
            ++depth;
            h.controller->move({-1, 0, 0});  // bounce back from inside the handler
            --depth;
        }
    };
    cc->move({6, -0.1f, 0});
    EXPECT_NEAR(hero->position().x, 3.0f - 0.5f - cc->skinWidth - 1.0f, 3e-3f);
    // The outer move finishes last: its flags stand.
    EXPECT_TRUE(has(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(ControllerTest, HandlerMayTurnTheTouchedColliderIntoATrigger) {
    SceneObject* crate = box("crate", {3.5f, 1, 0}, {1, 2, 10});
    hits->onHit = [&](ControllerColliderHit& h) {
        if (h.gameObject == crate) h.collider->isTrigger = true;
    };
    cc->move({3, -0.01f, 0});
    float stopped = hero->position().x;
    EXPECT_NEAR(stopped, 3.0f - 0.5f - cc->skinWidth, 3e-3f);
    cc->move({2, -0.01f, 0});
    EXPECT_NEAR(hero->position().x, stopped + 2, 1e-3f);
}

TEST_F(ControllerTest, HandlerMayReparentTheController) {
    SceneObject* platform = box("platform", {3, 0.25f, 0}, {2, 0.5f, 4});
    hits->onHit = [&](ControllerColliderHit& h) {
        if (h.gameObject == platform && any(h.controller->collisionFlags() & CollisionFlags::Below))
            h.controller->gameObject()->setParent(platform);
    };
    for (int i = 0; i < 30 && hero->parent() == nullptr; ++i) frame({0.1f, -0.05f, 0});
    ASSERT_EQ(hero->parent(), platform);
}

TEST_F(ControllerTest, RidesAPlatformItIsParentedTo) {
    SceneObject* platform = box("platform", {20, 2.5f, 0}, {4, 1, 4});  // top at y = 3
    hero->setPosition({20, 4.1f + cc->skinWidth, 0});
    for (int i = 0; i < 5; ++i) frame({0, -0.1f, 0});
    ASSERT_TRUE(cc->isGrounded());
    hero->setParent(platform);
    SceneObject* zone = box("zone", {30, 5, 0}, {1, 6, 4}, true);
    auto* zoneLog = zone->addComponent<TriggerLog>();
    for (int i = 0; i < 120; ++i) {
        platform->setPosition(platform->position() + Vector3{0.1f, 0.02f, 0});
        CollisionFlags f = frame({0, -1 / 60.f, 0});
        ASSERT_TRUE(has(f, CollisionFlags::Below)) << i;
    }
    EXPECT_NEAR(hero->position().x, 32.0f, 1e-3f);
    EXPECT_NEAR(bottom(), 3.0f + 2.4f + cc->skinWidth, 5e-3f);
    // Carried through the zone, the capsule entered and left it (and so did the platform).
    std::vector<std::string> mine;
    for (const auto& e : zoneLog->events)
        if (e.find("pInput") != std::string::npos) mine.push_back(e);
    EXPECT_EQ(mine, (std::vector<std::string>{"enter pInput", "exit pInput"}));
}

TEST_F(ControllerTest, TeleportTakesEffectAtOnce) {
    hero->setPosition({50, 5, 0});
    cc->move({1, 0, 0});
    EXPECT_NEAR(hero->position().x, 51.0f, 1e-4f);
    EXPECT_NEAR(hero->position().y, 5.0f, 1e-4f);
}

TEST_F(ControllerTest, EntersAndLeavesTriggersLikeAKinematicBody) {
    SceneObject* zone = box("zone", {5, 1, 0}, {2, 2, 4}, true);
    auto* zoneLog = zone->addComponent<TriggerLog>();
    auto* mine = hero->addComponent<TriggerLog>();
    for (int i = 0; i < 60; ++i) frame({0.2f, -0.01f, 0});
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter pInput", "exit pInput"}));
    EXPECT_EQ(mine->events, (std::vector<std::string>{"enter zone", "exit zone"}));
}

// A shape moved by code into a controller at rest: a solid one pushes it out at its next move,
// a trigger does not, until it is made solid.
TEST_F(ControllerTest, ShapesMovedIntoARestingControllerPushOnlyWhenSolid) {
    struct Case {
        const char* name;
        bool trigger;
        bool madeSolid;  // after one move beside it as a trigger
        bool pushed;
    };
    const Case cases[] = {
        {"solid", false, false, true},
        {"trigger", true, false, false},
        {"trigger made solid", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeOnFloor(0);
        SceneObject* block = box("block", {5, 1, 0}, {1, 1, 1}, c.trigger);
        frame({0, -0.01f, 0});
        const float restX = hero->position().x;
        // Half of it reaches 0.1 into the capsule's side.
        block->setPosition({restX + 0.9f, 1, 0});
        frame({0, -0.01f, 0});
        if (c.madeSolid) {
            EXPECT_FLOAT_EQ(hero->position().x, restX);
            block->getComponent<BoxCollider>()->isTrigger = false;
            frame({0, -0.01f, 0});
        }
        if (c.pushed) {
            EXPECT_LT(hero->position().x, restX - 0.09f);
        } else {
            EXPECT_FLOAT_EQ(hero->position().x, restX);
        }
        SceneObject::destroy(block);
        frame({0, -0.01f, 0});
    }
}

// Pushed out of one block into another, the push goes on out of that one too: the second block
// lay beyond all the move could reach from where it started.
TEST_F(ControllerTest, PushedOutOfOneBlockIntoAnother) {
    frame({0, -0.01f, 0});
    const float restX = hero->position().x;
    box("far", {restX - 1.2f, 1, 0}, {1, 1, 1});  // 0.2 from the capsule's side
    frame({0, -0.01f, 0});
    EXPECT_FLOAT_EQ(hero->position().x, restX);
    // Its face 0.3 into the capsule's other side: the push out of it takes the capsule 0.1 into
    // the far block, and the push back out of that one 0.1 into this again; four pushes in all.
    box("near", {restX + 0.7f, 1, 0}, {1, 1, 1});
    frame({0, -0.01f, 0});
    EXPECT_NEAR(hero->position().x, restX - 0.2f, 0.01f);
}

TEST_F(ControllerTest, WalksUpALowLedgeButNotAHighOne) {
    box("ledge", {4, 0.1f, 0}, {2, 0.2f, 10});    // 0.2 high, under the step offset
    box("block", {10, 0.5f, 0}, {2, 1, 10});  // 1 high, over it
    for (int i = 0; i < 30; ++i) frame({0.1f, -0.02f, 0});
    EXPECT_NEAR(bottom(), 0.2f + cc->skinWidth, 5e-3f);
    for (int i = 0; i < 60; ++i) frame({0.1f, -0.02f, 0});
    EXPECT_NEAR(hero->position().x, 9.0f - 0.5f - cc->skinWidth, 5e-3f);
    EXPECT_TRUE(has(cc->collisionFlags(), CollisionFlags::Sides));
}

TEST_F(ControllerTest, ClimbsGentleSlopesButNotSteepOnes) {
    auto ramp = [&](const std::string& name, float x, float degrees) {
        SceneObject* r = box(name, {x, 0, 0}, {10, 0.2f, 10});
        r->setEulerAngles({0, 0, degrees});
        return r;
    };
    ramp("gentle", 8, 30);  // rises out of the floor near x = 7.8
    ramp("steep", -8, -60);  // rises out of it near x = -7.9, going left
    for (int i = 0; i < 100; ++i) frame({0.1f, -0.05f, 0});
    EXPECT_NEAR(hero->position().x, 10.0f, 1e-2f);
    EXPECT_GT(bottom(), 1.0f);
    placeOnFloor(-4);
    for (int i = 0; i < 80; ++i) frame({-0.1f, -0.05f, 0});
    EXPECT_GT(hero->position().x, -8.0f);  // held at the foot of the 60 degree one
    EXPECT_LT(bottom(), 0.5f);
}

TEST_F(ControllerTest, SizeChangesApplyAtTheNextMoveAndASphereWorks) {
    cc->height = 0.5f;  // below twice the radius: a sphere of radius 0.5
    cc->center = {0, -0.5f, 0};
    for (int i = 0; i < 10; ++i) frame({0, -0.1f, 0});
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(hero->position().y - 0.5f - 0.5f, cc->skinWidth, 3e-3f);
    EXPECT_NEAR(cc->bounds().size().y, 1.0f, 1e-3f);
}

// Pressed against a wall, the controller makes the same sweeps frame after frame; a change to
// the wall or to the controller between two such frames must tell in the next move.
TEST_F(ControllerTest, SameMoveAfterAChangeToWhatItSweepsAgainst) {
    const float nan = std::nanf("");
    struct Case {
        const char* name;
        std::function<void(SceneObject& wall)> change;
        float dx, dy;  // how much further the next move gets; NaN: anywhere but where it was
    };
    const Case cases[] = {
        {"nothing changes", [](SceneObject&) {}, 0, 0},
        {"the wall moves away", [](SceneObject& w) { w.setPosition(w.position() + Vector3{0.1f, 0, 0}); }, 0.1f, 0},
        // Into the skin: the capsule itself is pushed out to touch the face.
        {"the wall moves nearer", [](SceneObject& w) { w.setPosition(w.position() - Vector3{0.1f, 0, 0}); }, -0.02f, 0},
        {"the wall gets thinner", [](SceneObject& w) { w.getComponent<BoxCollider>()->size = {0.8f, 4, 10}; }, 0.1f, 0},
        {"the wall is scaled", [](SceneObject& w) { w.setLocalScale({0.8f, 1, 1}); }, 0.1f, 0},
        // Its face where it was in front of the controller, but slanting: the move slides along it.
        {"the wall turns a little", [](SceneObject& w) { w.setEulerAngles({0, 5, 0}); }, nan, nan},
        {"the controller gets thinner", [this](SceneObject&) { cc->radius = 0.4f; }, 0.1f, 0},
        // Its cylinder as long as before; the floor, further below, is out of reach.
        {"the controller gets thinner and shorter", [this](SceneObject&) { cc->radius = 0.4f; cc->height = 1.8f; }, 0.1f,
         -0.02f},
        // The floor a little further below its shorter capsule: it comes down to it.
        {"the controller gets shorter", [this](SceneObject&) { cc->height = 1.96f; }, 0, -0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeOnFloor(0);
        SceneObject* wall = box("wall", {5.5f, 2, 0}, {1, 4, 10});  // its face at x = 5
        for (int i = 0; i < 40; ++i) frame({0.2f, -0.02f, 0});
        const Vector3 at = hero->position();
        ASSERT_NEAR(at.x, 5.0f - 0.5f - cc->skinWidth, 3e-3f);
        frame({0.2f, -0.02f, 0});
        ASSERT_EQ(hero->position().x, at.x);  // the very same sweeps again
        c.change(*wall);
        frame({0.2f, -0.02f, 0});
        const Vector3 moved = hero->position() - at;
        if (std::isnan(c.dx)) {
            EXPECT_GT(moved.magnitude(), 5e-3f);
        } else {
            EXPECT_NEAR(moved.x, c.dx, 3e-3f);
            EXPECT_NEAR(moved.y, c.dy, 3e-3f);
        }
        game.destroyImmediate(wall);
        cc->radius = 0.5f;
        cc->height = 2;
    }
}

// A single long move, each way, meets what lies near its far end, and nothing beyond it.
TEST_F(ControllerTest, LongMoveMeetsWhatLiesAtItsFarEnd) {
    struct Case {
        const char* name;
        Vector3 start, at, size, motion;
        Vector3 end;  // where the move ends
        CollisionFlags flags;
    };
    const float skin = cc->skinWidth;
    const Case cases[] = {
        {"along the floor into a wall", {0, 1 + skin, 0}, {40.5f, 2, 0}, {1, 4, 10}, {45, -0.01f, 0},
         {40 - 0.5f - skin, 1 + skin, 0}, CollisionFlags::Sides | CollisionFlags::Below},
        {"along the floor short of a wall", {0, 1 + skin, 0}, {46.5f, 2, 0}, {1, 4, 10}, {45, -0.01f, 0},
         {45, 1 + skin, 0}, CollisionFlags::Below},
        {"up into a ceiling", {0, 1 + skin, 0}, {0, 31, 0}, {4, 2, 4}, {0, 35, 0}, {0, 30 - 1 - skin, 0},
         CollisionFlags::Above},
        {"down onto a ledge", {-20, 40, 0}, {-20, 9.5f, 0}, {4, 1, 4}, {0, -35, 0}, {-20, 10 + 1 + skin, 0},
         CollisionFlags::Below},
        // Off the floor's far side by then.
        {"across, slanting, into a wall", {0, 1 + skin, 0}, {0, 2, 30.5f}, {10, 4, 1}, {0.001f, -0.01f, 40},
         {0.001f, 1 + skin - 0.01f, 30 - 0.5f - skin}, CollisionFlags::Sides},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* thing = box("thing", c.at, c.size);
        hero->setPosition(c.start);
        game.step(1 / 60.f);
        CollisionFlags f = cc->move(c.motion);
        EXPECT_EQ(f, c.flags);
        EXPECT_NEAR(hero->position().x, c.end.x, 3e-3f);
        EXPECT_NEAR(hero->position().y, c.end.y, 3e-3f);
        EXPECT_NEAR(hero->position().z, c.end.z, 3e-3f);
        game.destroyImmediate(thing);
    }
}

TEST_F(ControllerTest, GroundRayFromInsideTheCapsuleSeesTheFloor) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(hero->position(), Vector3::down(), hit));
    EXPECT_EQ(hit.collider->gameObject(), floor);
    EXPECT_NEAR(hit.distance, hero->position().y, 2e-3f);
}

TEST_F(ControllerTest, TurningAboutZKeepsTheCapsuleUpright) {
    hero->setEulerAngles({0, 0, 90});
    cc->center = {0, 0, 0};
    for (int i = 0; i < 5; ++i) frame({0, -0.1f, 0});
    EXPECT_NEAR(bottom(), cc->skinWidth, 3e-3f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(ControllerTest, DisabledControllerDoesNotMove) {
    cc->setEnabled(false);
    Vector3 p = hero->position();
    EXPECT_EQ(cc->move({5, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(hero->position(), p);
    cc->setEnabled(true);
    cc->move({5, -0.1f, 0});
    EXPECT_NEAR(hero->position().x, p.x + 5, 1e-3f);
}

// Pressed against the far wall of a pit it ran into, the controller still
// falls along the wall (the sweep down starts touching it).
TEST(ControllerWall, SlidesDownTheWallItRanInto) {
    Game game;
    SceneObject* block = game.createObject("block");
    block->setPosition({125.5f, -5, 0});  // its face at x = 26, its top at 0
    block->setLocalScale({199, 10, 10});
    block->addComponent<BoxCollider>();
    SceneObject* other = game.createObject("other");  // something else moves every frame
    other->addComponent<BoxCollider>();
    SceneObject* hero = game.createObject("pInput");
    auto* cc = hero->addComponent<CharacterController>();
    cc->radius = 0.3f;
    cc->height = 2;
    hero->setPosition({24.249987f, -2.123505f, 0});
    const float dt = 0.025f;
    float vy = -18.5f;
    float vx = 12;
    for (int i = 0; i < 40 && hero->position().y > -8; ++i) {
        game.step(dt);
        other->setPosition({-50, 10 + i * 0.1f, 0});
        vy -= 50 * dt;
        const CollisionFlags f = cc->move({vx * dt, vy * dt, 0});
        // The mover's restart after the wall stopped it.
        vx = any(f & CollisionFlags::Sides) ? 0.75f : vx;
    }
    EXPECT_LT(hero->position().y, -8);
    EXPECT_NEAR(hero->position().x, 26 - 0.3f - cc->skinWidth, 0.05f);
}

// A body that carries the controller's object, with a shape on that object (which the controller
// never meets) and perhaps another of its own: only that other shape, if solid, stands in the way.
TEST_F(ControllerTest, BodyCarryingTheControllerBlocksOnlyByItsOtherShapes) {
    struct Case {
        const char* name;
        bool wall, wallTrigger, wallFirst;
        float endX;
        CollisionFlags flags;
        std::vector<std::string> touched;
    };
    const float skin = cc->skinWidth;
    const Case cases[] = {
        {"only the shape on the controller's object", false, false, false, 6, CollisionFlags::Below, {"floor"}},
        {"and a wall", true, false, false, 5 - 0.5f - skin, CollisionFlags::Below | CollisionFlags::Sides,
         {"floor", "wall"}},
        {"and a wall, first of its shapes", true, false, true, 5 - 0.5f - skin,
         CollisionFlags::Below | CollisionFlags::Sides, {"floor", "wall"}},
        {"and a trigger", true, true, false, 6, CollisionFlags::Below, {"floor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* rig = game.createObject("rig");
        auto* body = rig->addComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        hero->setParent(rig);
        SceneObject* wall = nullptr;
        auto addWall = [&] {
            if (!c.wall) return;
            wall = box("wall", {5.5f, 2, 0}, {1, 4, 10}, c.wallTrigger);  // its face at x = 5
            wall->setParent(rig);
        };
        if (c.wallFirst) addWall();
        // Round the capsule, always overlapping it.
        auto* suit = hero->addComponent<BoxCollider>();
        suit->size = {1.2f, 2.2f, 1.2f};
        if (!c.wallFirst) addWall();
        placeOnFloor(0);
        hits->names.clear();
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < 60; ++i) f = frame({0.1f, -0.02f, 0});
        EXPECT_EQ(f, c.flags);
        EXPECT_NEAR(hero->position().x, c.endX, 3e-3f);
        EXPECT_NEAR(bottom(), skin, 3e-3f);
        std::vector<std::string> names = hits->names;
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        EXPECT_EQ(names, c.touched);
        hero->setParent(nullptr);
        game.destroyImmediate(suit);
        game.destroyImmediate(rig);
    }
}
