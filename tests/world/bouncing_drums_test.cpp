// Bouncing drums against a real hero: the launches, the touch squash and
// sound, the looping state and the fired balls' lifetimes.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "weapons/CollisioneMissile.h"
#include "world/BallsAnimation.h"

#include "ZoneScene.h"

using namespace zonetest;

namespace {

// Starts a drum, hands it a shape and reads the outcome in several places: the hero's jump state,
// the speed of the 2D body for a straight launch, the mover's JForce for a launch along an axis,
// and the animator's state. The animator field belongs to the drum made last, so state() speaks
// only for that one. Beware of isCollisionDisable, which works against its name: it is false while
// the drum ignores contacts and true when it takes them. The last two tests leave contacts aside
// and follow the balls a drum fires.
class BouncingDrums : public ZoneScene {
protected:
    BallsAnimation* drum(bool loop = false, int value = 2) {
        SceneObject* o = game.createObject("tamburo");
        o->setPosition({20, 1, 0});
        animator = o->addComponent<engine::Animator>();
        animator->setController(controllerWithStates(
            {"size_x_2", "size_x_2_one", "size_x_3", "size_x_7", "size_x_7_one", "tamburo_colpo"}));
        auto* d = o->addComponent<BallsAnimation>();
        // Set before the first frame, because the drum picks its animation name from isLoop and
        // value when it starts.
        d->isLoop = loop;
        d->value = value;
        d->nameExternAnimation = "tamburo_colpo";
        d->timeRepeat = 0;
        game.step(kStep);
        return d;
    }
    std::string state() const { return animator->getCurrentAnimatorStateInfo(0).name; }
    engine::Animator* animator = nullptr;
};

// The second contact comes 0.01 s after the first, inside the 0.02 s lock. One launch gives 1200 *
// 0.02 = 24; a second would add its own push on top.
TEST_F(BouncingDrums, TwoContactsInsideTheLockLaunchOnce) {
    BallsAnimation* d = drum();
    engine::Collider& heroShape = shape3D("Player");
    d->onTriggerEnter(heroShape);
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_TRUE(hero->jump);
    game.step(0.01f);
    d->onTriggerEnter(heroShape);
    EXPECT_NEAR(pushedSpeedY(), 1200 * kStep, 1e-3f) << "one straight super jump of 1200";
    wait(0.04f);
    EXPECT_TRUE(d->isCollisionDisable) << "contacts handled again after 0.02 s";
}

// With target_Asse set, the force goes to the mover instead of straight to the body.
// forza_super_fire multiplies it only for a burning ball: 30 * 1.5 = 45.
TEST_F(BouncingDrums, AxisLaunchGoesThroughTheMoverStrongerForABurningBall) {
    struct Case {
        const char* name;
        bool burning;
        float up;
    } cases[] = {{"plain", false, 30}, {"burning ball", true, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallsAnimation* d = drum();
        d->target_Asse = game.createObject("asse");
        d->forzaIn_x = 14;
        d->forzaIn_y = 30;
        d->forza_super_fire = 1.5f;
        hero->sferaFuoco = c.burning;
        mover->isImpusleByAngle = false;
        d->onTriggerEnter(shape3D("Player"));
        EXPECT_FLOAT_EQ(mover->JForce, c.up);
        EXPECT_EQ(hero->jumpCount, 1);
        EXPECT_FALSE(hero->sferaFuoco) << "the burning ball ends";
        EXPECT_FALSE(d->isCollisionDisable);
        SceneObject::destroyImmediate(&d->object());
        wait(0.1f);
    }
}

// A shot plays size_x_7_one although the drum's value is 2. It gives no push and does not close
// the contact lock, so the hero can still be launched right after it.
TEST_F(BouncingDrums, PistolShotOnlySquashes) {
    BallsAnimation* d = drum();
    d->onTriggerEnter(shape3D("bullet_pistol_one"));
    EXPECT_EQ(state(), "size_x_7_one");
    EXPECT_FLOAT_EQ(pushedSpeedY(), 0);
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_TRUE(d->isCollisionDisable);
    EXPECT_FALSE(d->isSuonoEAnimazione) << "no drum sound for a shot";
}

TEST_F(BouncingDrums, TouchSoundIsLockedForATenthOfASecond) {
    BallsAnimation* d = drum();
    d->onTriggerEnter(shape3D("Player"));
    EXPECT_TRUE(d->isSuonoEAnimazione);
    // Three frames fall short of the tenth of a second, and six go past it.
    wait(0.06f);
    EXPECT_TRUE(d->isSuonoEAnimazione);
    wait(0.06f);
    EXPECT_FALSE(d->isSuonoEAnimazione);
}

// 9 has no animation of its own and falls back to size_x_2. Without the loop the name gets the
// ending _one.
TEST_F(BouncingDrums, LoopingStateFollowsTheSizeValue) {
    struct Case {
        int value;
        bool loop;
        const char* name;
    } cases[] = {
        {2, true, "size_x_2"}, {3, true, "size_x_3"}, {2, false, "size_x_2_one"}, {9, true, "size_x_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallsAnimation* d = drum(c.loop, c.value);
        EXPECT_EQ(d->nome_animToPlay, c.name);
        // Only a looping drum is already playing its state after the start frame; the other has
        // merely chosen a name.
        if (c.loop) {
            EXPECT_EQ(state(), c.name);
        }
        SceneObject::destroyImmediate(&d->object());
    }
}

// The names don't follow the numbers throughout: 1.5 gives 1_05, 5 shares the squash of 7, and
// both 7 and the unlisted 0 give size_x_7 without the ending _one.
TEST_F(BouncingDrums, SquashNamesBySize) {
    struct Case {
        float size;
        const char* name;
    } cases[] = {
        {0.25f, "size_x_025_one"}, {0.5f, "size_x_05_one"}, {0.8f, "size_x_08_one"}, {1.5f, "size_x_1_05_one"},
        {2, "size_x_2_one"},       {3, "size_x_3_one"},     {4, "size_x_4_one"},     {5, "size_x_7_one"},
        {6, "size_x_6_one"},       {7, "size_x_7"},         {0, "size_x_7"},
    };
    for (const Case& c : cases) EXPECT_EQ(BallsAnimation::getAnimazioneName(c.size), c.name) << c.size;
    BallsAnimation* d = drum();
    d->setanimazioneLoop(0.8f);
    EXPECT_EQ(d->nome_animToPlay, "size_x_2_one") << "0.8 has no loop of its own";
    d->setanimazioneLoop(5);
    EXPECT_EQ(d->nome_animToPlay, "size_x_7");
}

// The lists are walked once from index 0, then one shot keeps the model's own 9 and 5. Later
// rounds begin at index 1, so the first entries, 1 and 10, are used only once.
TEST_F(BouncingDrums, FiredBallsTakeLifetimesInTurnWithOneUnchangedShot) {
    SceneObject* ball = game.createObject("palla");
    auto* shot = ball->addComponent<CollisioneMissile>();
    shot->timeAutodestroy = 9;
    shot->speed = 5;
    ball->setActive(false);
    BallsAnimation* d = drum();
    d->instaceObject = ball;
    d->positionInstanceObject = game.createObject("bocca");
    d->listaTimeExplosion = {1, 2, 3};
    d->listSpeed = {10, 20, 30};
    const float lifetimes[] = {1, 2, 3, 9, 2, 3, 9, 2};
    const float speeds[] = {10, 20, 30, 5, 20, 30, 5, 20};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("shot " + std::to_string(i + 1));
        d->sparaBalls();
        std::vector<SceneObject*> copies;
        for (SceneObject* o : game.allObjects())
            if (o->name() == "palla(Clone)") copies.push_back(o);
        ASSERT_EQ(copies.size(), 1u);
        auto* copy = copies[0]->getComponent<CollisioneMissile>();
        EXPECT_FLOAT_EQ(copy->timeAutodestroy, lifetimes[i]);
        EXPECT_FLOAT_EQ(copy->speed, speeds[i]);
        // Renamed so that the next search by name finds only the newest copy.
        copies[0]->setName("sparata");
    }
    d->cancelInvoke();
}

// Two lifetimes but one speed: the second shot has no speed entry to read. It must log an error
// and end the repeating call.
TEST_F(BouncingDrums, ShortSpeedListIsAnErrorNotACrash) {
    SceneObject* ball = game.createObject("palla");
    ball->addComponent<CollisioneMissile>();
    ball->setActive(false);
    SceneObject* marker = game.createObject("bocca");
    SceneObject* o = game.createObject("tamburo");
    auto* d = o->addComponent<BallsAnimation>();
    d->instaceObject = ball;
    d->positionInstanceObject = marker;
    d->listaTimeExplosion = {1, 2};
    d->listSpeed = {10};
    // Set before any frame has run, since the drum's own repeating call does the shooting here;
    // that is why the drum() helper, which runs a frame, is not used.
    d->timeRepeat = 0.1f;
    engine::Log::clear();
    wait(0.5f);
    EXPECT_GE(engine::Log::count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(d->isInvoking("sparaBalls")) << "the shooting stops";
}

}  // namespace
