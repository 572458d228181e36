/*
 * Checks the components that turn objects over time: constant and reversing spins, random spins, a
 * pendulum that rocks or orbits, and a head that aims at the hero. The usual path is to create an
 * inactive object with the component, set its fields, activate it, step the Game by frames or
 * physics steps, and compare the resulting rotation with one worked out by hand. Setting fields
 * before activation matters because several components read or overwrite them when they start.
 * Expected angles are built from the steps or time that really passed wherever the number of steps
 * could vary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/physics3d.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/CRotator.h"
#include "utils/HeadFollowAndRotate.h"
#include "utils/RotateFixByCasualDegrees.h"
#include "utils/RotateFromTo.h"
#include "utils/RotateObj.h"
#include "utils/RotateObjXYZ.h"
#include "utils/RotationFromTo.h"
#include "utils/zStaticUtils.h"

#include "RegistrationCheck.h"

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Length of one drawn frame. It differs from the physics step below, so a frame does not stand for
// exactly one physics step.
constexpr float kRotationFrame = 1.0f / 60.0f;
// Stepping the game by this length gives exactly one physics step, which the axis test asserts
// before relying on it.
constexpr float kStep = engine::Game::kFixedDeltaTime;

// Angle between two rotations, degrees.
float degreesBetween(Quaternion a, Quaternion b) { return Quaternion::angle(a, b); }

// Base fixture for the rotation tests. The fixtures for the pendulum and the head derive from it
// and reuse its helpers.
class RotationTweens : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
    }
    // Returns a component that has not started yet, so a test can set its fields first. The caller
    // must activate the object itself.
    template <class T>
    T* inactiveWith(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = game.createObject(name, parent);
        o->setActive(false);
        return o->addComponent<T>();
    }
    // Steps whole frames, so it may pass t by up to one frame. The small margin keeps rounding in
    // the summed time from adding a frame too many.
    void runUntil(double t) {
        while (game.time() < t - 1e-6) game.step(kRotationFrame);
    }

    engine::Game game;
};

// The names are plain strings that must match the registered ones exactly, odd spellings included.
// Renaming a field or command means changing this table as well.
TEST_F(RotationTweens, EveryRotationComponentIsRegisteredWithItsFieldsAndCommands) {
    const std::vector<RegisteredClass> cases = {
        {"RotateObj", {"speed", "isReverseMode", "isReverse", "secondReverse"}, {"invokeReverse"}},
        {"RotateObjXYZ",
         {"speed", "isReverseMode", "isReverse", "secondReverse", "rotate3d_mode", "rotate_3d_loop"},
         {"invokeReverse"}},
        {"CRotator", {"angle"}, {}},
        {"RotateFromTo", {"rot"}, {}},
        {"RotateFixByCasualDegrees", {"randomRotate"}, {}},
        {"RotationFromTo",
         {"cube", "center", "axis", "desiredPosition", "radius", "radiusSpeed", "rotationSpeed", "rigidBody", "target",
          "zStart", "is_forward", "counterSpostamenti", "pos", "changeRight", "changeLeft"},
         {"changePositionSprite", "loopRotation", "changeAxisRuntime"}},
        {"HeadFollowAndRotate",
         {"isFlipyY", "player", "riferimentoRotate", "isVolatile", "isRotate", "target", "vectorToTarget", "decrase",
          "angle", "flipOk"},
         {}},
    };
    expectRegistered(cases);
}

// ------------------------------------------------------------ RotateObj, RotateObjXYZ

TEST_F(RotationTweens, RotateObjTurnsClockwiseAtAHundredDegreesPerSecondPerPhysicsStep) {
    auto* r = inactiveWith<RotateObj>("saw");
    SceneObject* o = r->gameObject();
    o->setActive(true);
    game.runFor(1);
    // A second of frames may hold one physics step more or less, so the expected angle uses the
    // real count. With 50 steps it is about -100 degrees.
    long long steps = game.physicsStepCount();
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_LT(degreesBetween(o->localRotation(), Quaternion::euler(0, 0, -100 * kStep * steps)), 0.01f);
    EXPECT_FLOAT_EQ(r->speed, -100);
    // Without isReverseMode no reversal is ever scheduled.
    EXPECT_FALSE(r->isInvoking("invokeReverse"));
}

// Starting already counts as one reversal, so the speed goes from -100 to 100 at once. After that
// it changes sign every two seconds.
TEST_F(RotationTweens, ReverseModeFlipsAtStartThenEverySecondReverse) {
    auto* r = inactiveWith<RotateObj>("saw");
    r->isReverseMode = true;
    r->gameObject()->setActive(true);
    struct Sample {
        double at;
        float speed;
        bool isReverse;
    };
    // The samples sit about 0.1 s before and after the flips at 2, 4 and 6 s, because a flip takes
    // effect on a frame and not at the exact second.
    const std::vector<Sample> samples = {
        {0.05, 100, true}, {1.9, 100, true}, {2.1, -100, false}, {3.9, -100, false}, {4.1, 100, true}, {6.1, -100, false},
    };
    for (const Sample& s : samples) {
        runUntil(s.at);
        SCOPED_TRACE(s.at);
        EXPECT_FLOAT_EQ(r->speed, s.speed);
        EXPECT_EQ(r->isReverse, s.isReverse);
    }
    // No reversal stacks up: only one is ever pending.
    r->invokeReverse();
    r->invokeReverse();
    EXPECT_TRUE(r->isInvoking("invokeReverse"));
    // The speed is -100 at 6.1 s, so reading 100 here takes an odd number of flips. The wait is
    // just longer than the two-second interval.
    runUntil(game.time() + 2.05);
    EXPECT_FLOAT_EQ(r->speed, 100);
}

TEST_F(RotationTweens, ReverseModeTurnsForwardFirst) {
    auto* r = inactiveWith<RotateObj>("wheel");
    r->isReverseMode = true;
    SceneObject* o = r->gameObject();
    o->setActive(true);
    runUntil(1);
    // The first flip makes the speed positive, so the angle grows to about 100 degrees in the
    // first second. That is well below 360, so the Euler angle can be read without wrapping.
    float z = o->localEulerAngles().z;
    EXPECT_NEAR(z, 100 * kStep * game.physicsStepCount(), 0.01f);
    EXPECT_GT(z, 90);
    EXPECT_LT(z, 110);
}

TEST_F(RotationTweens, RotationsApplyInTheObjectsOwnAxes) {
    // The axis depends on whether rotate3d_mode equals rotate_3d_loop: 3 and 3 turn about y, while
    // 0 and 3 or 2 and 2.5 turn about x.
    struct Case {
        const char* name;
        int mode;
        float loop;
        Vector3 localAxis;
    };
    const std::vector<Case> cases = {
        {"defaults: local x", 0, 3, {1, 0, 0}},
        {"equal: local y", 3, 3, {0, 1, 0}},
        {"different: local x", 2, 2.5f, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* r = inactiveWith<RotateObjXYZ>("drum");
        r->rotate3d_mode = c.mode;
        r->rotate_3d_loop = c.loop;
        SceneObject* o = r->gameObject();
        // Tilted by 90 degrees about z, so the object's x axis points along the world's y. A turn
        // about the world axis would give a visibly different result.
        Quaternion start = Quaternion::euler(0, 0, 90);
        o->setLocalRotation(start);
        o->setActive(true);
        // The game is shared by all cases of the loop, so the steps are counted as a difference.
        long long before = game.physicsStepCount();
        game.step(kStep);
        long long steps = game.physicsStepCount() - before;
        ASSERT_EQ(steps, 1);
        // Multiplying on the right applies the turn in the object's own axes. Swapping the factors
        // would describe a turn about the world axes.
        Quaternion expected = start * Quaternion::angleAxis(-100 * kStep, c.localAxis);
        EXPECT_LT(degreesBetween(o->localRotation(), expected), 0.01f);
        SceneObject::destroyImmediate(o);
    }

    auto* z = inactiveWith<RotateObj>("saw");
    SceneObject* o = z->gameObject();
    // The tilt about x moves the object's z axis away from the world's, so this also tells own
    // axes from world axes.
    o->setLocalRotation(Quaternion::euler(30, 0, 0));
    o->setActive(true);
    long long before = game.physicsStepCount();
    game.step(kStep);
    ASSERT_EQ(game.physicsStepCount() - before, 1);
    Quaternion expected = Quaternion::euler(30, 0, 0) * Quaternion::angleAxis(-100 * kStep, {0, 0, 1});
    EXPECT_LT(degreesBetween(o->localRotation(), expected), 0.01f);
}

TEST_F(RotationTweens, RotateObjXYZReversesLikeRotateObj) {
    auto* r = inactiveWith<RotateObjXYZ>("drum");
    r->isReverseMode = true;
    // Shortens the interval to one second: the flip at start gives 100, the one at 1 s gives -100.
    r->secondReverse = 1;
    r->gameObject()->setActive(true);
    runUntil(0.5);
    EXPECT_FLOAT_EQ(r->speed, 100);
    runUntil(1.1);
    EXPECT_FLOAT_EQ(r->speed, -100);
}

TEST_F(RotationTweens, RotationStandsStillAtTimeScaleZero) {
    auto* r = inactiveWith<RotateObj>("saw");
    r->isReverseMode = true;
    SceneObject* o = r->gameObject();
    o->setActive(true);
    runUntil(0.5);
    game.setTimeScale(0);
    Quaternion held = o->localRotation();
    game.runFor(5);
    // Compared exactly and without tolerance, since no turn at all may be applied while time
    // stands still.
    EXPECT_EQ(o->localRotation(), held);
    EXPECT_FLOAT_EQ(r->speed, 100);  // the reversal clock stands still too
}

// ------------------------------------------------------------ steady and one-shot spins

TEST_F(RotationTweens, CRotatorSpinsAtARateDrawnFrom45To90) {
    // A fixed seed makes the twenty draws the same on each run, so a failure can be repeated.
    engine::Random::initState(3);
    for (int i = 0; i < 20; ++i) {
        auto* r = inactiveWith<CRotator>("blade");
        SceneObject* o = r->gameObject();
        o->setActive(true);
        double t0 = game.time();
        game.runFrames(30);
        SCOPED_TRACE(i);
        EXPECT_GE(r->angle, 45);
        EXPECT_LE(r->angle, 90);
        // The drawn angle is a rate in degrees per second. Multiplying by the measured game time
        // avoids assuming a frame length.
        float turned = static_cast<float>(r->angle * (game.time() - t0));
        EXPECT_LT(degreesBetween(o->localRotation(), Quaternion::euler(0, 0, turned)), 0.01f);
        SceneObject::destroyImmediate(o);
    }
}

TEST_F(RotationTweens, RandomFixedAngleIsAppliedOnceAtStart) {
    engine::Random::initState(11);
    for (int i = 0; i < 20; ++i) {
        auto* r = inactiveWith<RotateFixByCasualDegrees>("leaf");
        SceneObject* o = r->gameObject();
        // Starting at 10 degrees shows that the random angle is added to the existing rotation and
        // does not replace it.
        o->setLocalRotation(Quaternion::euler(0, 0, 10));
        o->setActive(true);
        // Several frames are run because a turn applied on each of them would end far from 10 +
        // randomRotate.
        game.runFrames(5);
        SCOPED_TRACE(i);
        EXPECT_GE(r->randomRotate, 0);
        EXPECT_LE(r->randomRotate, 360);
        EXPECT_LT(degreesBetween(o->localRotation(), Quaternion::euler(0, 0, 10 + r->randomRotate)), 0.01f);
        SceneObject::destroyImmediate(o);
    }
}

TEST_F(RotationTweens, RotateFromToAcceleratesForNinetyFramesThenStops) {
    auto* r = inactiveWith<RotateFromTo>("spinner");
    SceneObject* o = r->gameObject();
    o->setActive(true);
    game.runFrames(90, 0.5f);  // it counts frames, whatever their length
    // rot is both the frame counter and the turn of the frame in degrees: it starts at 0, turns
    // the object by its value and then grows by one, until it reaches 90.
    EXPECT_FLOAT_EQ(r->rot, 90);
    // 0 + 1 + ... + 89 = 4005 degrees, 45 beyond eleven turns.
    EXPECT_LT(degreesBetween(o->localRotation(), Quaternion::euler(0, 0, 45)), 0.05f);
    Quaternion done = o->localRotation();
    game.runFrames(20);
    EXPECT_EQ(o->localRotation(), done);
}

TEST_F(RotationTweens, RotateFromToStartingAtNinetyNeverTurns) {
    auto* r = inactiveWith<RotateFromTo>("spinner");
    // Lies beyond the limit, not on it. The component must stop at 90 or more; a test for exactly
    // 90 would let it turn forever from here.
    r->rot = 95;
    SceneObject* o = r->gameObject();
    o->setActive(true);
    game.runFrames(10);
    EXPECT_EQ(o->localRotation(), Quaternion::identity());
    EXPECT_FLOAT_EQ(r->rot, 95);
}

// ------------------------------------------------------------ RotationFromTo

class Rocking : public RotationTweens {
protected:
    // The radius of 5 is there to be overwritten, so that a test can see the component force its
    // own value of 2 at start.
    RotationFromTo* rocker(Vector3 at = {}) {
        auto* r = inactiveWith<RotationFromTo>("pendulum");
        r->gameObject()->setPosition(at);
        r->radius = 5;
        r->gameObject()->setActive(true);
        game.step(kRotationFrame);  // starts; the first rocking step comes with the next frame
        return r;
    }
    // The runs of the 0.01 s repeating call, counted by the rocking counter.
    void runRocks(RotationFromTo* r, int n) {
        // One frame gives one run of the repeating call, although a frame of 1/60 s is longer than
        // its 0.01 s interval. Missed intervals are not caught up, so n frames mean n rocking
        // steps.
        for (int i = 0; i < n; ++i) game.step(kRotationFrame);
        (void)r;
    }
};

TEST_F(Rocking, SevenTurnsForwardThenSevenBack) {
    RotationFromTo* r = rocker();
    EXPECT_FLOAT_EQ(r->radius, 2);  // forced at start, whatever the content set
    EXPECT_TRUE(r->isInvoking("changePositionSprite"));
    SceneObject* o = r->gameObject();
    struct Sample {
        int runs;
        float z;
        bool forward;
        int counter;
    };
    // Each run turns by 20 degrees. The seventh reaches 140, flips is_forward and sets the counter
    // back to 0; seven runs back end at 0 degrees and flip it again.
    const std::vector<Sample> samples = {
        {1, 20, true, 1}, {6, 120, true, 6}, {7, 140, false, 0}, {8, 120, false, 1}, {14, 0, true, 0}, {15, 20, true, 1},
    };
    int done = 0;
    for (const Sample& s : samples) {
        // The run numbers in the table count from the start, so only the difference to the
        // previous sample is run.
        runRocks(r, s.runs - done);
        done = s.runs;
        SCOPED_TRACE(s.runs);
        EXPECT_LT(degreesBetween(o->localRotation(), Quaternion::euler(0, 0, s.z)), 0.01f);
        EXPECT_EQ(r->is_forward, s.forward);
        EXPECT_EQ(r->counterSpostamenti, s.counter);
    }
}

TEST_F(Rocking, TheTurnGrowsWithTheDepthPosition) {
    RotationFromTo* r = rocker({0, 0, 1});
    runRocks(r, 1);
    // The turn of one run is 20 plus the object's z position, here 20 + 1 = 21.
    EXPECT_FLOAT_EQ(r->pos, 21);
    EXPECT_LT(degreesBetween(r->gameObject()->localRotation(), Quaternion::euler(0, 0, 21)), 0.01f);
}

TEST_F(Rocking, SnapsToItsTargetOnEveryStep) {
    SceneObject* anchor = game.createObject("anchor");
    anchor->setPosition({3, 4, 0});
    // Built by hand and not with rocker(), so that the target is set before the component starts.
    auto* r = inactiveWith<RotationFromTo>("pendulum");
    r->target = anchor;
    SceneObject* o = r->gameObject();
    o->setActive(true);
    game.runFrames(2);
    EXPECT_EQ(o->position(), Vector3(3, 4, 0));
    anchor->setPosition({-1, 2, 0});
    // Moves the object away from both anchor positions, so that only a fresh snap can explain
    // where it ends up.
    o->setPosition({9, 9, 0});
    game.step(kRotationFrame);
    EXPECT_EQ(o->position(), Vector3(-1, 2, 0));
}

TEST_F(Rocking, LoopRotationOrbitsTheCentreAndPullsTowardTheRadius) {
    SceneObject* centre = game.createObject("centre");
    RotationFromTo* r = rocker();
    // Stops the rocking, so that only the direct calls to loopRotation below move the object.
    r->cancelInvoke();
    r->center = centre;
    r->axis = {0, 0, 1};
    r->rotationSpeed = 90;
    SceneObject* o = r->gameObject();
    o->setLocalRotation(Quaternion::identity());

    // The distance to the centre already equals the radius of 2, so the pull has nothing to do and
    // the orbit shows alone.
    o->setPosition({2, 0, 0});
    r->loopRotation();
    // One call covers one frame: 90 degrees per second for 1/60 s is 1.5 degrees, turned into
    // radians for cos and sin.
    float a = 90 * kRotationFrame * engine::kDeg2Rad;
    EXPECT_NEAR(o->position().x, 2 * std::cos(a), 1e-4);
    EXPECT_NEAR(o->position().y, 2 * std::sin(a), 1e-4);
    // The object turns with its orbit by the same 1.5 degrees, and does not just change its place.
    EXPECT_LT(degreesBetween(o->rotation(), Quaternion::euler(0, 0, 90 * kRotationFrame)), 0.01f);
    EXPECT_NEAR(r->desiredPosition.magnitude(), 2, 1e-4);

    // Without orbit speed only the pull is left: from 3 the object moves 0.5/60 inward, to about
    // 2.9917.
    r->rotationSpeed = 0;
    o->setPosition({3, 0, 0});
    r->loopRotation();
    EXPECT_NEAR(o->position().x, 3 - 0.5f * kRotationFrame, 1e-4);  // radiusSpeed 0.5 per second toward radius 2
}

TEST_F(Rocking, ChangeAxisRuntimeByTheWholeZAngleOfTheBody) {
    struct Case {
        float z;
        Vector3 axis;
    };
    // The angle is cut to a whole number, not rounded. 199.5 counts as 199 and misses the case for
    // 200, and 324.9 counts as 324 and still gives -z, while 325.5 counts as 325 and gives y.
    const std::vector<Case> cases = {
        {200.5f, {0, 0, 1}}, {320.2f, {0, 0, -1}}, {322.5f, {0, 0, -1}}, {324.9f, {0, 0, -1}},
        {325.5f, {0, 1, 0}}, {199.5f, {0, 1, 0}},  {100.5f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        SceneObject* o = game.createObject("bridge");
        o->setActive(false);
        auto* body = o->addComponent<engine::Rigidbody>();
        // A kinematic body without gravity is not moved by the physics, so the angle stays as the
        // test sets it.
        body->isKinematic = true;
        body->useGravity = false;
        auto* r = o->addComponent<RotationFromTo>();
        o->setRotation(Quaternion::euler(0, 0, c.z));
        o->setActive(true);
        game.step(kRotationFrame);
        r->cancelInvoke();
        // Set again because the component has been running since activation and may have turned
        // the object.
        o->setRotation(Quaternion::euler(0, 0, c.z));
        // The test never assigns rigidBody, so the component must have found the body on its own
        // object.
        EXPECT_EQ(r->rigidBody.get(), body);
        r->changeAxisRuntime();
        EXPECT_EQ(r->axis, c.axis);
        SceneObject::destroyImmediate(o);
    }
}

TEST_F(Rocking, CommandsWithoutTheirObjectsReportAnError) {
    RotationFromTo* r = rocker();
    r->cancelInvoke();
    engine::Log::clear();
    // The call returns true because the command exists and was run. The failure inside it, with no
    // center or rigidBody set, goes to the log and does not reach the caller.
    EXPECT_TRUE(r->callMethod("loopRotation"));
    EXPECT_TRUE(r->callMethod("changeAxisRuntime"));
    EXPECT_GE(engine::Log::entries().size(), 2u);
}

// ------------------------------------------------------------ HeadFollowAndRotate

class HeadAiming : public RotationTweens {
protected:
    // The hero must exist before a head starts, because the head looks him up by itself. The base
    // version runs first to clear the log.
    void SetUp() override {
        RotationTweens::SetUp();
        hero = game.createObject("Player");
        hero->addComponent<CharacterMove>();
        reference = game.createObject("reference");
    }
    // The fields are set while the object is inactive, so they are in place when the component
    // starts.
    HeadFollowAndRotate* head(bool flip, bool rotate = true) {
        auto* h = inactiveWith<HeadFollowAndRotate>("head");
        h->isFlipyY = flip;
        h->isRotate = rotate;
        h->riferimentoRotate = reference;
        h->gameObject()->setActive(true);
        return h;
    }
    // Moves the reference and runs one physics step, which is enough for the mirror state to
    // follow.
    void refAt(float x) {
        reference->setPosition({x, 0, 0});
        game.step(kStep);
    }
    float scaleY(const HeadFollowAndRotate* h) const { return h->gameObject()->localScale().y; }

    // Plain pointers to objects that live in game. After a test destroys the hero, this one must
    // not be used again.
    SceneObject* hero = nullptr;
    SceneObject* reference = nullptr;
};

TEST_F(HeadAiming, TurnsToFaceTheHeroAboutWorldZ) {
    hero->setPosition({1, 1, 0});
    HeadFollowAndRotate* h = head(false);
    game.step(kStep);
    EXPECT_EQ(h->target.get(), hero);
    EXPECT_EQ(h->player.get(), hero->getComponent<CharacterMove>());
    // Without isVolatile the dead zone is set to 0.4 at start. The mirror tests rely on this
    // value.
    EXPECT_FLOAT_EQ(h->decrase, 0.4f);
    EXPECT_NEAR(h->angle, 45, 1e-3);
    // The slerp factor of 100 x the step length reaches the aim in one step.
    EXPECT_LT(degreesBetween(h->gameObject()->rotation(), Quaternion::angleAxis(45, {0, 0, 1})), 0.01f);

    hero->setPosition({-2, 0, 0});
    game.step(kStep);
    // Straight left may come out as 180 or -180 depending on rounding. Both are the same rotation,
    // so only the size is checked.
    EXPECT_NEAR(std::abs(h->angle), 180, 1e-3);
    EXPECT_LT(degreesBetween(h->gameObject()->rotation(), Quaternion::angleAxis(180, {0, 0, 1})), 0.01f);
}

TEST_F(HeadAiming, MirrorsAcrossTheHeroWithADeadZone) {
    HeadFollowAndRotate* h = head(true);
    game.step(kStep);
    struct Sample {
        float refX;
        bool mirrored;
    };
    // With the hero at x = 0 and a zone of 0.4, the mirror goes on at 0.4 or more and off once the
    // reference is clearly to the left. In between it keeps its last state: 0.3 is mirrored after
    // 0.5, but not after -0.5. This stops flicker near the hero.
    const std::vector<Sample> samples = {
        {0.5f, true}, {0.3f, true}, {-0.3f, true}, {-0.5f, false}, {-0.3f, false}, {0.3f, false}, {0.4f, true},
    };
    for (const Sample& s : samples) {
        refAt(s.refX);
        SCOPED_TRACE(s.refX);
        EXPECT_EQ(h->flipOk, s.mirrored);
        EXPECT_FLOAT_EQ(scaleY(h), s.mirrored ? -1 : 1);
    }
}

TEST_F(HeadAiming, WithoutFlipYItTurnsButNeverMirrors) {
    hero->setPosition({0, 1, 0});
    HeadFollowAndRotate* h = head(false);
    // Crosses the whole dead zone in both directions, which would mirror the head if isFlipyY were
    // set.
    for (float x : {1.0f, -1.0f, 1.0f}) refAt(x);
    EXPECT_FALSE(h->flipOk);
    EXPECT_FLOAT_EQ(scaleY(h), 1);
    EXPECT_LT(degreesBetween(h->gameObject()->rotation(), Quaternion::angleAxis(90, {0, 0, 1})), 0.01f);
}

TEST_F(HeadAiming, VolatileDeadZoneOfZeroMirrorsAtTheHerosXAndBackOnlyLeftOfIt) {
    auto* h = inactiveWith<HeadFollowAndRotate>("head");
    h->isFlipyY = true;
    // Keeps the dead zone that was set by hand; otherwise the start would replace the 0 with 0.4.
    // Both fields must be set before activation, which head() does not do.
    h->isVolatile = true;
    h->decrase = 0;
    h->riferimentoRotate = reference;
    h->gameObject()->setActive(true);
    game.step(kStep);
    EXPECT_FLOAT_EQ(h->decrase, 0);
    // With no dead zone, exactly 0 already mirrors, and a repeated 0 changes nothing. Only a value
    // below the hero's x takes the mirror away, even if it is as small as -0.01.
    const std::vector<std::pair<float, bool>> samples = {{-0.1f, false}, {0, true}, {0, true}, {-0.01f, false}, {0, true}};
    for (auto [x, mirrored] : samples) {
        refAt(x);
        SCOPED_TRACE(x);
        EXPECT_EQ(h->flipOk, mirrored);
    }
}

TEST_F(HeadAiming, WithoutRotationTheMirrorStillWorks) {
    hero->setPosition({1, 1, 0});
    HeadFollowAndRotate* h = head(true, false);
    // The hero is at x = 1, so a reference at 2 is beyond the dead zone and mirrors the head. The
    // rotation must stay untouched, although aiming would give 45 degrees.
    refAt(2);
    EXPECT_EQ(h->gameObject()->rotation(), Quaternion::identity());
    EXPECT_TRUE(h->flipOk);
}

TEST_F(HeadAiming, DoesNothingWithoutAHero) {
    // Destroyed before the head starts, so its lookup finds nobody. The head must then stay idle
    // without logging an error.
    SceneObject::destroyImmediate(hero);
    HeadFollowAndRotate* h = head(true);
    refAt(1);
    EXPECT_FALSE(h->target);
    EXPECT_EQ(h->gameObject()->rotation(), Quaternion::identity());
    EXPECT_FALSE(h->flipOk);
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(HeadAiming, FlipYHelperNegatesTheHeightAndSkipsAMissingObject) {
    SceneObject* o = game.createObject("o");
    o->setLocalScale({2, 3, 4});
    zStaticUtils::flipy(o);
    EXPECT_EQ(o->localScale(), Vector3(2, -3, 4));
    zStaticUtils::flipy(nullptr);
    // Covers a reference whose object is already destroyed, next to the plain null above. Both
    // calls must return without logging anything.
    Ref<SceneObject> gone(game.createObject("gone"));
    SceneObject::destroyImmediate(gone.raw());
    zStaticUtils::flipy(gone);
    EXPECT_TRUE(engine::Log::entries().empty());
}

}  // namespace
