/*
 * Runs the components that move or pin objects inside a real game instance and compares where
 * their objects end up. The fixture builds a hero at (5, 2, 0) and a tagged main camera with its
 * follow component; each test then adds its own objects. Physics-driven behaviour is advanced with
 * physicsStep, the rest by frames of a chosen length. Tests steer the components by writing to
 * public fields of the hero, the camera follow and the follower between steps, so the order of
 * writes and steps is part of each scenario.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/FIXEDY.h"
#include "utils/FIXEDZ.h"
#include "utils/Follow.h"
#include "utils/FollowPlayerOnly.h"
#include "utils/FollowTorque.h"
#include "utils/SferaDiFuocoFollow.h"
#include "utils/TestaRobotfollowPlayer.h"
#include "utils/Translate.h"
#include "utils/TranslateFromAsset.h"
#include "utils/TranslateTo.h"
#include "utils/pisizioneZ.h"
#include "world/camera/SmoothCameraFollow.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Positions come from float arithmetic, hence the tolerance. The object's name is added to a
// failure so that a test with several objects shows which one missed.
void expectAt(const SceneObject* o, Vector3 p) {
    EXPECT_NEAR(o->position().x, p.x, 1e-4f) << o->name();
    EXPECT_NEAR(o->position().y, p.y, 1e-4f) << o->name();
    EXPECT_NEAR(o->position().z, p.z, 1e-4f) << o->name();
}

class Followers : public ::testing::Test {
protected:
    // The tags must be declared before the zero-length step, because that step runs the hero's
    // start. It lets start-up finish without moving time on, so tests begin with a started hero
    // and camera.
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        // The hero's start loads the pistol shot, whose template and 2D volume carry these tags.
        for (const char* tag : {"bullet_pistol_one", "PlayerBulletTag", "missiletype1"}) game.settings().declareTag(tag);
        SceneObject* p = game.createObject("Player");
        p->setTag("Player");
        p->setPosition({5, 2, 0});
        hero = p->addComponent<CharacterMove>();
        SceneObject* c = game.createObject("Main Camera");
        c->setTag("MainCamera");
        c->addComponent<engine::Camera>();
        cameraFollow = c->addComponent<SmoothCameraFollow>();
        // The hero's level start sets the level time scale; these timelines run at 1.
        game.step(0);
        game.setTimeScale(1);
    }

    // Frames of 5 ms until exactly one more physics step has run.
    void physicsStep() {
        // Watches the step counter instead of adding up time, so it works wherever in the fixed
        // interval the last call stopped. A physics step covers 0.02 s, so a 5 ms frame can't run
        // two. The loop has no limit of its own: game time must be able to advance.
        const long long before = game.physicsStepCount();
        while (game.physicsStepCount() == before) game.step(0.005f);
    }
    void physicsSteps(int n) {
        for (int i = 0; i < n; ++i) physicsStep();
    }

    // Set up while inactive, as content is, so that awake sees the offsets.
    template <class T>
    T* follower(const std::string& name, Vector3 at, float offsetX = 0, float offsetY = 0) {
        // T needs public offsetX and offsetY. Other switches, such as onlyX or isFollowRotate, are
        // set by the tests after this returns, which is after awake but still before the first
        // step.
        SceneObject* o = game.createObject(name);
        o->setActive(false);
        o->setPosition(at);
        T* f = o->addComponent<T>();
        f->offsetX = offsetX;
        f->offsetY = offsetY;
        o->setActive(true);
        return f;
    }

    SceneObject& heroObject() { return hero->object(); }

    // gtest builds a new fixture for each test, so no objects carry over. The two raw pointers
    // below point into this game and hold only as long as their components exist; one test
    // destroys the camera follow.
    engine::Game game;
    CharacterMove* hero = nullptr;
    SmoothCameraFollow* cameraFollow = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- FollowPlayerOnly

TEST_F(Followers, FollowPlayerOnlyMirrorsItsOffsetWithTheHerosFacing) {
    struct Case {
        bool facingLeft;
        float expectedX;
    };
    // Facing right gives 5 + 1.5 = 6.5, facing left 5 - 1.5 = 3.5. The vertical offset is not
    // mirrored, so y is 2 + 0.5 = 2.5 both times, and the follower keeps its own z of 3.
    for (Case c : {Case{false, 6.5f}, Case{true, 3.5f}}) {
        hero->haRuotato = c.facingLeft;
        auto* f = follower<FollowPlayerOnly>(c.facingLeft ? "left" : "right", {0, 0, 3}, 1.5f, 0.5f);
        physicsStep();
        expectAt(f->gameObject(), {c.expectedX, 2.5f, 3});
        EXPECT_FLOAT_EQ(f->xPos, c.expectedX);
        EXPECT_FLOAT_EQ(f->yPos, 2.5f);
    }
}

TEST_F(Followers, FollowPlayerOnlyTakesTheHeroAndItsXWhenItStarts) {
    // No step runs before the checks, so 5 + 2 = 7 has to be worked out while the object is being
    // activated.
    auto* f = follower<FollowPlayerOnly>("smoke", {0, 0, 0}, 2);
    EXPECT_EQ(f->player.get(), hero);
    EXPECT_FLOAT_EQ(f->xPos, 7);  // facing is not applied at start-up
}

TEST_F(Followers, FollowPlayerOnlyWithoutAHeroKeepsItsDefaultsAndStaysPut) {
    // The object keeps its Player tag, so losing the hero through a new name shows that this
    // follower looks him up by name.
    heroObject().setName("someone else");
    auto* f = follower<FollowPlayerOnly>("smoke", {1, 1, 1}, 2);
    physicsSteps(3);
    EXPECT_FLOAT_EQ(f->xPos, -1000);
    expectAt(f->gameObject(), {1, 1, 1});
    EXPECT_TRUE(engine::Log::entries().empty());
}

TEST_F(Followers, FollowPlayerOnlyStandsStillWhileTheHeroIsDead) {
    auto* f = follower<FollowPlayerOnly>("smoke", {0, 0, 0}, 1);
    // This step proves that the follower moves at all, to 5 + 1 = 6. Without it, the check after
    // the hero's death would also pass for one that had no target.
    physicsStep();
    expectAt(f->gameObject(), {6, 2, 0});
    hero->isPlayerDead = true;
    heroObject().setPosition({20, 8, 0});
    physicsSteps(3);
    expectAt(f->gameObject(), {6, 2, 0});
}

TEST_F(Followers, FollowersNeverMoveWithoutTheFollowCamera) {
    // Removed before the followers are created, so they can't pick it up at start-up or later. The
    // camera object itself stays, with its tag.
    game.destroyImmediate(cameraFollow);
    auto* a = follower<FollowPlayerOnly>("smoke", {1, 1, 1}, 1);
    auto* b = follower<SferaDiFuocoFollow>("ball", {2, 2, 2}, 1);
    physicsSteps(3);
    expectAt(a->gameObject(), {1, 1, 1});
    expectAt(b->gameObject(), {2, 2, 2});
}

TEST_F(Followers, WhileTheCameraFollowsAnotherObjectBothFollowersDoToo) {
    SceneObject* other = game.createObject("boss");
    other->setPosition({-4, 7, 9});
    // Both fields are needed for the detour: the flag and the object to follow instead. From the
    // boss at (-4, 7, 9) the offsets give x -4 + 1 = -3 and y 7 + 1 = 8, while z becomes 0 and not
    // the boss's 9.
    cameraFollow->targetFollow = other;
    cameraFollow->stopFollow = true;
    auto* a = follower<FollowPlayerOnly>("smoke", {0, 0, 1}, 1, 1);
    auto* b = follower<SferaDiFuocoFollow>("ball", {0, 0, 1}, 1, 1);
    hero->gioco_palla_UpDown = true;  // the fireball takes heights only in the ball game
    physicsStep();
    EXPECT_FLOAT_EQ(a->xPos, -3);
    EXPECT_FLOAT_EQ(b->xPos, -3);
    EXPECT_FLOAT_EQ(b->yPos, 8);
    expectAt(b->gameObject(), {-3, 8, 0});

    // A missing alternative target moves neither.
    cameraFollow->targetFollow.reset();
    // The hero moves far away as well, so falling back to him would show up as a jump.
    heroObject().setPosition({30, 30, 0});
    physicsStep();
    expectAt(b->gameObject(), {-3, 8, 0});
}

TEST_F(Followers, FollowPlayerOnlyInTheBallGame) {
    auto* smoke = follower<FollowPlayerOnly>("smoke", {0, -3, 4}, 1, 1);
    auto* other = follower<FollowPlayerOnly>("flame", {0, -3, 4}, 1, 1);
    smoke->isFumo = true;
    physicsStep();  // before the ball game: yPos = 3
    hero->gioco_palla_UpDown = true;
    heroObject().setPosition({10, 12, 0});
    // Put back at its starting place, so the -3 checked below can only be its own height and not
    // one left by the step before.
    smoke->gameObject()->setPosition({0, -3, 4});
    physicsStep();
    // Smoke keeps its own height; both drop to z = 0; yPos keeps the height from before.
    expectAt(smoke->gameObject(), {11, -3, 0});
    // Following the hero's new height would give 12 + 1 = 13. The 3 is 2 + 1, stored by the first
    // step, while x does follow: 10 + 1 = 11.
    expectAt(other->gameObject(), {11, 3, 0});
    EXPECT_FLOAT_EQ(other->yPos, 3);
}

TEST_F(Followers, FollowPlayerOnlyInXOnlyKeepsItsHeightAndDepth) {
    auto* f = follower<FollowPlayerOnly>("smoke", {0, -3, 4}, 1, 1);
    // Set after start-up but before the first step. The height is then not even worked out: yPos
    // would be 2 + 1 = 3 otherwise, but it stays 0.
    f->onlyX = true;
    physicsStep();
    expectAt(f->gameObject(), {6, -3, 4});
    EXPECT_FLOAT_EQ(f->yPos, 0);
}

TEST_F(Followers, FollowPlayerOnlyCopiesTheRotationOnlyWhenAsked) {
    heroObject().setRotation(Quaternion::euler(0, 0, 30));
    // The two followers differ only in the flag, so the 30 degrees can't be a side effect of
    // following.
    auto* turning = follower<FollowPlayerOnly>("turning", {0, 0, 0});
    turning->isFollowRotate = true;
    auto* still = follower<FollowPlayerOnly>("still", {0, 0, 0});
    physicsStep();
    EXPECT_NEAR(turning->gameObject()->eulerAngles().z, 30, 1e-3f);
    EXPECT_NEAR(still->gameObject()->eulerAngles().z, 0, 1e-3f);
}

// ---------------------------------------------------------------- SferaDiFuocoFollow

TEST_F(Followers, SferaDiFuocoFollowMovesOnWhileTheHeroIsDead) {
    // FollowPlayerOnly stands still in this state; this one still takes x 5 + 1 = 6.
    hero->isPlayerDead = true;
    auto* f = follower<SferaDiFuocoFollow>("ball", {0, 0, 5}, 1);
    physicsStep();
    // Outside the ball game: the height is the last ball-game yPos (0 before any), z 0.
    expectAt(f->gameObject(), {6, 0, 0});
}

TEST_F(Followers, SferaDiFuocoFollowKeepsTheLastBallGameHeightAfterIt) {
    auto* f = follower<SferaDiFuocoFollow>("ball", {0, 0, 5}, 0, 1);
    // The ball game is what lets the height through: 2 + 1 = 3. Once it is off, x goes on to 8 but
    // y stays at 3, although the hero has dropped to -6.
    hero->gioco_palla_UpDown = true;
    physicsStep();
    expectAt(f->gameObject(), {5, 3, 0});
    hero->gioco_palla_UpDown = false;
    heroObject().setPosition({8, -6, 0});
    physicsStep();
    expectAt(f->gameObject(), {8, 3, 0});
    // Facing left mirrors the offset: 8 - 2 = 6. With onlyX the follower keeps its own height of 1
    // instead of the stored 3, yet z still goes to 0, whereas FollowPlayerOnly keeps its depth in
    // that mode.
    hero->haRuotato = true;
    f->offsetX = 2;
    f->onlyX = true;
    f->gameObject()->setPosition({0, 1, 5});
    physicsStep();
    expectAt(f->gameObject(), {6, 1, 0});
}

// ---------------------------------------------------------------- Follow and FollowTorque

TEST_F(Followers, FollowTakesTheTaggedHeroAndSitsOnZeroDepth) {
    // The offsets give 5 - 1 = 4 and 2 + 2 = 4.
    auto* f = follower<Follow>("decoration", {0, 0, 7}, -1, 2);
    game.step(1 / 60.f);
    EXPECT_EQ(f->player.get(), &heroObject());
    expectAt(f->gameObject(), {4, 4, 0});
    hero->haRuotato = true;  // not mirrored
    // A mirrored offset would end at -2 + 1 = -1; the expected x is -2 - 1 = -3. The hero's own z
    // of 3 is not taken over.
    heroObject().setPosition({-2, 0, 3});
    game.step(1 / 60.f);
    expectAt(f->gameObject(), {-3, 2, 0});
}

TEST_F(Followers, FollowTorqueFindsItsTargetByNameAndIgnoresTheFacing) {
    SceneObject* wheel = game.createObject("wheel");
    wheel->setPosition({3, 1, 2});
    wheel->setRotation(Quaternion::euler(0, 0, 45));
    SceneObject* o = game.createObject("torque");
    auto* f = o->addComponent<FollowTorque>();
    // Written after the component was added to an active object, so the look-up has to happen
    // later, during the step. The result is 3 + 1 = 4 and 1 - 1 = 0; a mirrored offset would give
    // x 2.
    f->findTarget = "wheel";
    f->offsetX = 1;
    f->offsetY = -1;
    f->isFollowRotate = true;
    hero->haRuotato = true;
    game.step(1 / 60.f);
    EXPECT_EQ(f->target.get(), wheel);
    expectAt(o, {4, 0, 0});
    EXPECT_NEAR(o->eulerAngles().z, 45, 1e-3f);
}

TEST_F(Followers, FollowTorqueWithNoTargetStaysPutWithoutErrors) {
    SceneObject* o = game.createObject("torque");
    o->setPosition({1, 2, 3});
    auto* f = o->addComponent<FollowTorque>();
    f->findTarget = "nowhere";
    game.runFrames(3);
    expectAt(o, {1, 2, 3});
    // The starting value of xPos is still there, which shows that no target position was worked
    // out.
    EXPECT_FLOAT_EQ(f->xPos, -1000);
    EXPECT_TRUE(engine::Log::entries().empty());
}

// ---------------------------------------------------------------- TestaRobotfollowPlayer

TEST_F(Followers, TestaRobotTreatsFractionsOfADegreeAsWholeDegrees) {
    struct Case {
        float heroZ;
        bool turned;
    };
    // The fraction is dropped from the angle in 0..360: 0.5 counts as 0 and so as not turned, but
    // -0.5 is 359.5 there, becomes 359 and counts as turned.
    for (Case c : {Case{0, false}, Case{0.5f, false}, Case{-0.5f, true}, Case{90, true}}) {
        heroObject().setRotation(Quaternion::euler(0, 0, c.heroZ));
        SceneObject* head = game.createObject("head");
        head->setPosition({1, 1, 4});
        head->addComponent<TestaRobotfollowPlayer>();
        game.step(0.05f);
        // Factor 10 x 0.05 = 0.5 toward the goal scale.
        if (c.turned) {
            // From scale 1, going half the way to 0 in x and to 2 in z gives 0.5 and 1.5. The
            // position shifts by (-0.1, -0.65) and z is set to 0.
            EXPECT_NEAR(head->localScale().x, 0.5f, 1e-4f) << c.heroZ;
            EXPECT_NEAR(head->localScale().z, 1.5f, 1e-4f) << c.heroZ;
            expectAt(head, {0.9f, 0.35f, 0});
        } else {
            // Here the goals are 1.3 in x, so 1 + 0.5 x 0.3 = 1.15, and 0 in z. The position is
            // left alone.
            EXPECT_NEAR(head->localScale().x, 1.15f, 1e-4f) << c.heroZ;
            EXPECT_NEAR(head->localScale().z, 0.5f, 1e-4f) << c.heroZ;
            expectAt(head, {1, 1, 4});
        }
        game.destroyImmediate(head);
    }
}

TEST_F(Followers, TestaRobotKeepsSlidingWhileTheHeroIsTurnedAndStopsWhenResizeIsOff) {
    heroObject().setRotation(Quaternion::euler(0, 0, 180));
    SceneObject* head = game.createObject("head");
    auto* t = head->addComponent<TestaRobotfollowPlayer>();
    // Three shifts of (-0.1, -0.65) add up to (-0.3, -1.95). The shift is per frame and adds up,
    // so it has no end position while the hero stays turned.
    game.runFrames(3);
    expectAt(head, {-0.3f, -1.95f, 0});
    // Switching this off stops the sliding too, not just the scaling.
    t->resize = false;
    game.runFrames(3);
    expectAt(head, {-0.3f, -1.95f, 0});
}

// ---------------------------------------------------------------- Translate and TranslateTo

TEST_F(Followers, TranslateEasesTowardTheHerosXOnTheLineYZero) {
    SceneObject* o = game.createObject("cloud");
    o->setPosition({0, 4, 2});
    o->addComponent<Translate>();
    // The part left over is 0.89, so y is 4 x 0.89 = 3.56 and z is 2 x 0.89 = 1.78, while x is 5 x
    // 0.11 = 0.55. The hero's y of 2 plays no part.
    game.step(0.1f);
    // Factor 1.1 x 0.1 = 0.11 of the way to (5, 0, 0).
    expectAt(o, {0.55f, 3.56f, 1.78f});
}

TEST_F(Followers, TranslateToSinksOnceTheHeroTouchesItAndStopsBelowTheTarget) {
    SceneObject* floor = game.createObject("floor mark");
    // Lies halfway between two stops of the 0.2 steps, -0.8 and -1.0, so rounding can't change the
    // number of steps taken.
    floor->setPosition({0, -0.9f, 0});
    SceneObject* o = game.createObject("platform");
    o->setPosition({0, 0, 0});
    o->addComponent<engine::BoxCollider>()->isTrigger = true;
    auto* t = o->addComponent<TranslateTo>();
    t->target = floor;
    t->speed = 10;  // 0.2 per step
    // Starts out of reach, so the first five steps show that nothing moves before contact. The
    // kinematic body lets the trigger notice him without gravity pulling him away.
    heroObject().setPosition({20, 0, 0});
    heroObject().addComponent<engine::BoxCollider>();
    heroObject().addComponent<engine::Rigidbody>()->isKinematic = true;

    physicsSteps(5);
    EXPECT_FALSE(t->aziona);
    expectAt(o, {0, 0, 0});

    heroObject().setPosition({0, 0, 0});
    physicsStep();
    // The rest makes sense only once the motion has been set off, hence the assert. The hero then
    // leaves, which shows that contact is not needed to keep it going.
    ASSERT_TRUE(t->aziona);
    heroObject().setPosition({20, 0, 0});
    // Without the stop, twenty steps of 0.2 would sink it to about -4.
    physicsSteps(20);
    // It moves while its y is at least the target's: the step from -0.8 is the last.
    EXPECT_NEAR(o->position().y, -1.0f, 1e-3f);
    physicsSteps(5);
    EXPECT_NEAR(o->position().y, -1.0f, 1e-3f);
}

TEST_F(Followers, TranslateToMovesAlongItsOwnDownAxis) {
    SceneObject* mark = game.createObject("mark");
    // Far enough below that the height test can't end the motion, since the slider moves sideways.
    // Setting aziona by hand replaces the touch; two steps of 5 x 0.02 = 0.1 give x 0.2.
    mark->setPosition({0, -100, 0});
    SceneObject* o = game.createObject("slider");
    o->setRotation(Quaternion::euler(0, 0, 90));  // its down axis points along +x
    auto* t = o->addComponent<TranslateTo>();
    t->target = mark;
    t->speed = 5;
    t->aziona = true;
    physicsSteps(2);
    expectAt(o, {0.2f, 0, 0});
}

// ---------------------------------------------------------------- TranslateFromAsset

TEST_F(Followers, TranslateFromAssetFliesTowardItsAxisMarker) {
    SceneObject* bone = game.createObject("bone");
    bone->setPosition({1, 1, 0});
    SceneObject* axis = game.createObject("axis", bone);
    axis->setLocalPosition({0, 2, 0});
    // Turning the bone carries its child from (1, 3) to (3, 1), two units to the right. The
    // direction is normalized, so that distance doesn't affect speed: three steps of 10 x 0.02 =
    // 0.2 take x from 1 to 1.6.
    bone->setRotation(Quaternion::euler(0, 0, -90));  // turned by the launcher: the axis now lies along +x
    auto* t = bone->addComponent<TranslateFromAsset>();
    t->target_Asse = axis;
    t->speed = 10;
    physicsSteps(3);
    EXPECT_NEAR(t->NormalizeDirection_Asse.x, 1, 1e-4f);
    EXPECT_NEAR(t->NormalizeDirection_Asse.y, 0, 1e-4f);
    expectAt(bone, {1.6f, 1, 0});
}

TEST_F(Followers, TranslateFromAssetIsDestroyedAfterItsLifetime) {
    struct Case {
        float timeAutodestroy;
        float lifetime;
    };
    // A time of 0 selects a lifetime of 4 seconds, not immediate destruction; another value is
    // used as given.
    for (Case c : {Case{0, 4}, Case{1.5f, 1.5f}}) {
        SceneObject* o = game.createObject("debris");
        o->setPosition({2, 3, 0});
        auto* t = o->addComponent<TranslateFromAsset>();
        t->timeAutodestroy = c.timeAutodestroy;
        t->speed = 50;  // no axis marker: no direction, so it stays where it is
        // Turns false once the object is destroyed, which the raw pointer could not show. The two
        // runs below end 0.1 s before and 0.1 s after the lifetime.
        engine::Ref<SceneObject> ref = o;
        game.runFor(c.lifetime - 0.1f);
        ASSERT_TRUE(ref) << c.timeAutodestroy;
        expectAt(o, {2, 3, 0});
        game.runFor(0.2f);
        EXPECT_FALSE(ref) << c.timeAutodestroy;
    }
}

// ---------------------------------------------------------------- position pins

TEST_F(Followers, PinsKeepTheirStartingCoordinate) {
    SceneObject* z = game.createObject("z pin");
    z->setPosition({1, 2, 3});
    z->addComponent<FIXEDZ>();
    SceneObject* y = game.createObject("y pin");
    y->setPosition({1, 2, 3});
    y->addComponent<FIXEDY>();
    // Lets the pins record their coordinates before the objects are moved. The next step then
    // restores just the pinned one: z 3 for the first, y 2 for the second.
    physicsStep();
    for (SceneObject* o : {z, y}) o->setPosition({7, 8, 9});
    physicsStep();
    expectAt(z, {7, 8, 3});
    expectAt(y, {7, 2, 9});
}

TEST_F(Followers, PisizioneZPinsToTheEditorDepthAndSpawnsOnEveryEnable) {
    SceneObject* shot = game.createTemplate("fire");
    SceneObject* marker = game.createObject("marker");
    marker->setPosition({4, 5, 6});
    SceneObject* gun = game.createObject("gun");
    // Enabling is what spawns the shot, so the object stays off until the template and the marker
    // are set.
    gun->setActive(false);
    gun->setPosition({1, 1, 1});
    auto* p = gun->addComponent<pisizioneZ>();
    p->fixedZ = -2;
    p->fireRight = shot;
    p->posRight = marker;

    // Counts the spawned copies by their clone name, which leaves out the template, and checks on
    // the way that each one sits at the marker.
    auto copies = [&] {
        int n = 0;
        for (SceneObject* o : game.allObjects())
            if (o->name() == "fire(Clone)") {
                ++n;
                expectAt(o, {4, 5, 6});
            }
        return n;
    };
    gun->setActive(true);
    // No step has run yet, so the spawn happens inside setActive. The depth pin does need a
    // physics step to go from 1 to -2.
    EXPECT_EQ(copies(), 1);
    physicsStep();
    expectAt(gun, {1, 1, -2});

    gun->setActive(false);
    gun->setActive(true);
    EXPECT_EQ(copies(), 2);

    p->isAzionaOk = false;
    gun->setActive(false);
    gun->setActive(true);
    EXPECT_EQ(copies(), 2);

    // Allowed again, so the missing marker is the only thing left that can hold back a third copy.
    p->isAzionaOk = true;
    p->posRight.reset();
    gun->setActive(false);
    gun->setActive(true);
    EXPECT_EQ(copies(), 2);
}
