// The mover: placing "Player", gravity and landing, the horizontal speed,
// the ledge timer, knock-backs, platforms, the rope and the charge mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/platform.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

class Mover : public HeroScene {
protected:
    // Runs frames; returns the game seconds they lasted.
    float frames(int n, float dt = kFrame) {
        float t = 0;
        for (int i = 0; i < n; ++i) {
            game.step(dt);
            t += game.deltaTime();
        }
        return t;
    }
    // The ASSERT ends only this helper when it fails; the calling test still goes on, with the
    // failure recorded.
    void standOnGround() {
        ground();
        buildHero();
        settle();
        ASSERT_EQ(hero->jumpCount, 0);
    }
};

}  // namespace

// "Player" stands one unit behind the mover's position of that frame, on the
// side away from the facing, and exactly on it while swimming.
TEST_F(Mover, PlacesPlayerBesideItselfOrOnItWhileSwimming) {
    standOnGround();
    SceneObject* target = child(moverObject, "target", {1, 0, 0});
    // The swimming cases need an axis target to head for; the walking ones do not use it in their
    // expected values.
    mover->target_Asse = target;
    struct Case {
        bool facingLeft;
        bool swimming;
        float dx;
    };
    const Case cases[] = {{false, false, -1}, {true, false, 1}, {false, true, 0}, {true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing left " << c.facingLeft << ", swimming " << c.swimming);
        hero->haRuotato = c.facingLeft;
        hero->isNuota = c.swimming;
        // Taken before the step, because "Player" is placed from where the mover stood at the
        // start of the frame, not from where it moves to.
        const Vector3 before = moverObject->position();
        game.step(kFrame);
        EXPECT_FLOAT_EQ(playerObject->position().x, before.x + c.dx);
        EXPECT_FLOAT_EQ(playerObject->position().y, before.y);
        EXPECT_FLOAT_EQ(playerObject->position().z, before.z);
    }
}

TEST_F(Mover, SwimsTowardItsAxisTargetAtTwentyFiveUnitsPerSecond) {
    buildHero({0, 20, 0});
    game.step(kFrame);
    // A child of the mover, so it travels along and stays one unit away; the swimmer never reaches
    // it and the speed stays even.
    mover->target_Asse = child(moverObject, "target", {1, 0, 0});
    hero->isNuota = true;
    game.step(kFrame);  // the first swim frame tilts the mover
    for (int i = 0; i < 5; ++i) {
        const Vector3 before = moverObject->position();
        game.step(kFrame);
        const float moved = (moverObject->position() - before).magnitude();
        EXPECT_NEAR(moved / game.deltaTime(), 25, 0.01f);
        EXPECT_NEAR(mover->normalizeDirection_Asse.magnitude(), 1, 1e-4f);
    }
}

TEST_F(Mover, FallsUnderItsGravityAndLandsWithJumpCountZero) {
    ground();
    buildHero({0, 8, 0});
    // One frame in the air is enough to count as airborne: jumpCount becomes 1 though no jump was
    // asked for. The speed is then -50 x 0.0208, about -1.04.
    float t = frames(1);
    EXPECT_EQ(hero->jumpCount, 1);
    EXPECT_TRUE(hero->jump);
    EXPECT_NEAR(mover->amountToMove.y, -2.5f * 20 * t, 1e-3f);
    t += frames(5);
    EXPECT_NEAR(mover->getVelocity(), -50 * t, 1e-3f);  // 2.5 x gravity 20, no limit
    EXPECT_LT(moverObject->position().y, 8);

    // Ample time to land: a drop of about 7 units at 50 per second squared takes some 0.53 game
    // seconds, and 90 frames last 1.875.
    frames(90);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_FALSE(hero->jump);
    // On the ground the vertical speed rests at -1, not 0.
    EXPECT_FLOAT_EQ(mover->getVelocity(), -1);
    EXPECT_FLOAT_EQ(mover->getDistanceGround(), 0);
    EXPECT_NEAR(moverObject->position().y - 1, capsule->skinWidth, 0.01f);
    EXPECT_FLOAT_EQ(hero->_timeHeld, 0);
    EXPECT_TRUE(hero->jumpStopRotate);
}

TEST_F(Mover, FallSpeedKeepsGrowingWithNoLimit) {
    buildHero({0, 0, 0});
    // No ground is built, so the fall never ends: 120 frames are 2.5 game seconds and give about
    // -125.
    const float t = frames(120);
    EXPECT_NEAR(mover->getVelocity(), -50 * t, 0.01f);
}

TEST_F(Mover, AirborneGravityByMode) {
    struct Case {
        const char* name;
        bool flying, clinging;
        float perSecond;
    };
    // Normal is 2.5 x 20 = 50. Over the ten frames, about 0.208 game seconds, that makes -10.4,
    // against -4.2 in flight and -2.2 on the wall. With both flags set, flight decides.
    const Case cases[] = {
        {"normal", false, false, 50}, {"flight", true, false, 20}, {"clinging", false, true, 10.5f},
        {"flight wins over the wall", true, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        buildHeroIn(local);
        local.step(kFrame);
        PlayerInput* m = local.find("pInput")->getComponent<PlayerInput>();
        m->isEnableVolatile = c.flying;
        m->isInLateralTerrain = c.clinging;
        // Clears the speed gained in the first step, so that only the ten frames under the chosen
        // mode are measured.
        m->amountToMove.y = 0;
        float t = 0;
        for (int i = 0; i < 10; ++i) {
            local.step(kFrame);
            t += local.deltaTime();
        }
        EXPECT_NEAR(m->getVelocity(), -c.perSecond * t, 1e-3f);
    }
}

TEST_F(Mover, StandingStillKeepsTheVerticalSpeedAtMinusOne) {
    standOnGround();
    for (int i = 0; i < 10; ++i) {
        game.step(kFrame);
        ASSERT_FLOAT_EQ(mover->getVelocity(), -1);
        ASSERT_FLOAT_EQ(mover->getDistanceGround(), 0);
        ASSERT_TRUE(capsule->isGrounded());
    }
}

TEST_F(Mover, HorizontalSpeedMeetsItsTargetTwiceAFrame) {
    standOnGround();
    mover->LeftRightSpeed(false);
    game.step(kFrame);
    // The speed moves toward its target at 30 per second, and does so twice a frame: 2 x 30 x
    // 0.0208 = 1.25 after one frame. The tenth frame reaches 12, and the remaining ones show that
    // it does not overshoot.
    EXPECT_NEAR(mover->currentSpeed, 2 * 30 * game.deltaTime(), 1e-4f);
    EXPECT_FLOAT_EQ(mover->amountToMove.x, mover->currentSpeed);
    frames(60);
    EXPECT_FLOAT_EQ(mover->currentSpeed, 12);
}

TEST_F(Mover, RunnerLevelRunsFromItsConstantEveryFrame) {
    standOnGround();
    // At scale 1 a frame is exactly 1/60 second, so one step at 30 per second is 0.5.
    game.setTimeScale(1);
    mover->isRunnerGame = true;
    game.step(kFrame);
    EXPECT_NEAR(mover->amountToMove.x, 28 - 30.0f / 60, 1e-4f);
    game.step(kFrame);
    // Again 27.5 and not 27: each frame starts over from 28 instead of going on from the last
    // value.
    EXPECT_NEAR(mover->amountToMove.x, 27.5f, 1e-4f);
}

TEST_F(Mover, LeftRightSpeedTakesTheWholePartOfTheRunSpeed) {
    standOnGround();
    // 12.7 is cut to 12, not rounded to 13, and the sign follows the direction.
    mover->runSpeed = 12.7f;
    mover->LeftRightSpeed(true);
    EXPECT_FLOAT_EQ(mover->horizontal, -12);
    mover->LeftRightSpeed(false);
    EXPECT_FLOAT_EQ(mover->horizontal, 12);
    // Back to zero first, so the last check can tell that a dead hero's request was ignored.
    mover->stopeLeftRight();
    hero->isPlayerDead = true;
    mover->LeftRightSpeed(false);
    EXPECT_FLOAT_EQ(mover->horizontal, 0);
}

TEST_F(Mover, IncrementTowardsTable) {
    standOnGround();
    // IncrementTowards gets the acceleration but no time and reads the frame's delta itself, so at
    // least one step must have run. Here the step is 0.625.
    const float step = 30 * game.deltaTime();
    struct Case {
        float n, target, expected;
    };
    // A value closer to its target than one step lands exactly on it, as 12 - step / 2 and -0.1
    // do, so it never swings past. The others move one whole step toward the target, from either
    // side.
    const Case cases[] = {
        {12, 12, 12},        {0, 12, step},  {12 - step / 2, 12, 12}, {0, -12, -step},
        {-0.1f, 0, 0},       {5, 0, 5 - step}, {-12, 12, -12 + step},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerInput::IncrementTowards(c.n, c.target, 30), c.expected, 1e-5f) << c.n << " -> " << c.target;
}

TEST_F(Mover, WalkAnimationSpeedForTheTarget) {
    standOnGround();
    struct Case {
        float horizontal;
        bool facingLeft;
        float expected;
    };
    // The size is 13 for either direction of 12. Only the sign varies: it follows the movement and
    // flips when the hero faces left, so it is positive when he moves the way he faces.
    const Case cases[] = {{0, false, 0}, {12, false, 13}, {-12, false, -13}, {12, true, -13}, {-12, true, 13}, {0, true, 0}};
    for (const Case& c : cases) {
        mover->horizontal = c.horizontal;
        hero->haRuotato = c.facingLeft;
        EXPECT_FLOAT_EQ(mover->getSpeedHorizontal(), c.expected) << c.horizontal << " " << c.facingLeft;
    }
}

TEST_F(Mover, RunBackSelectionTable) {
    standOnGround();
    struct Case {
        float speed;
        bool back;
        bool facingLeft;
        float horizontal;
        bool backAfter;
    };
    // Running back goes at 10 and forward at 12, and the flag after the call tells which one was
    // chosen. The call sets the flag for -13 facing left, and clears it for 13 facing right; in
    // the other six rows the flag stays as it was.
    const Case cases[] = {
        {-13, true, false, -10, true},  {-13, true, true, -10, true},   {-13, false, false, -12, false},
        {-13, false, true, 10, true},   {13, false, false, 12, false},  {13, false, true, -12, false},
        {13, true, false, 12, false},   {13, true, true, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " back " << c.back << " left " << c.facingLeft);
        hero->speed = c.speed;
        hero->haRuotato = c.facingLeft;
        mover->isRunSpeedBack = c.back;
        // A value that no row expects, so a call that writes nothing cannot pass.
        mover->horizontal = 99;
        mover->LeftRightSpeedRotation(false);
        EXPECT_FLOAT_EQ(mover->horizontal, c.horizontal);
        EXPECT_EQ(mover->isRunSpeedBack, c.backAfter);
    }
    // Three reasons to leave the speed alone, one per round: an animation speed other than 13
    // either way, being airborne, and hanging on a rope. The 99 must survive each.
    for (int refusal = 0; refusal < 3; ++refusal) {
        hero->speed = refusal == 0 ? 7 : 13;
        hero->jumpCount = refusal == 1 ? 1 : 0;
        hero->isInRope = refusal == 2;
        mover->horizontal = 99;
        mover->LeftRightSpeedRotation(true);
        EXPECT_FLOAT_EQ(mover->horizontal, 99) << refusal;
    }
}

TEST_F(Mover, KnockBackDriftsOneFrameThenLaunchesAndASecondOneIsIgnored) {
    standOnGround();
    mover->impulseByAngle(hero->directionWater, 6, 35);
    const float speedAfterFirst = mover->currentSpeed;
    // The first knock-back is still pending, so neither the new speed nor the force of 99 may
    // replace its values.
    mover->impulseByAngle(hero->directionWater, -20, 99);
    EXPECT_FLOAT_EQ(mover->currentSpeed, speedAfterFirst);
    EXPECT_FLOAT_EQ(mover->JForce, 35);
    EXPECT_TRUE(mover->isImpusleByAngle);

    // Moved far off as a marker: x stays 50 for as long as the mover does not place "Player", and
    // changes in the launch frame.
    playerObject->setPosition({50, 50, 0});
    game.step(kFrame);  // the drift frame: "Player" is not placed
    EXPECT_FLOAT_EQ(playerObject->position().x, 50);
    EXPECT_FALSE(mover->isImpusleByAngle);
    game.step(kFrame);
    // The launch turns the stored force into vertical speed and uses it up, so it cannot launch
    // twice.
    EXPECT_FLOAT_EQ(mover->getVelocity(), 35);
    EXPECT_FLOAT_EQ(mover->JForce, 0);
    EXPECT_NE(playerObject->position().x, 50);
}

TEST_F(Mover, FrozenMoverMovesNothing) {
    standOnGround();
    // A run is requested first, so the freeze has to overcome a real target speed, not merely keep
    // a resting mover at rest.
    mover->LeftRightSpeed(false);
    mover->speedZero();
    const Vector3 at = moverObject->position();
    playerObject->setPosition({50, 50, 0});
    frames(10);
    EXPECT_FLOAT_EQ(moverObject->position().x, at.x);
    EXPECT_FLOAT_EQ(moverObject->position().y, at.y);
    EXPECT_FLOAT_EQ(playerObject->position().x, 50);
}

// Walking off a ledge the hero may still jump for 0.12 s of game time, then
// counts as airborne, at any frame rate.
TEST_F(Mover, LedgeTimerRunsOutAfterTheSameTimeAtAnyFrameRate) {
    for (float fps : {30.0f, 60.0f, 120.0f, 240.0f}) {
        SCOPED_TRACE(testing::Message() << fps << " frames per second");
        engine::Game local;
        local.settings().declareTag("terrain");
        // The upper floor ends at x = 0 with its top at 0, and the lower one has its top at -20.
        // The hero starts at x = -2 and runs right, so the distance to the ground leaps past 2 as
        // he clears the edge.
        boxObject(local, "upper", {-50, -0.5f, 0}, {100, 1, 10});
        boxObject(local, "lower", {0, -20.5f, 0}, {200, 1, 10});
        buildHeroIn(local, {-2, 1.1f, 0});
        for (int i = 0; i < static_cast<int>(fps); ++i) local.step(1 / fps);
        CharacterMove* h = local.find("Player")->getComponent<CharacterMove>();
        PlayerInput* m = local.find("pInput")->getComponent<PlayerInput>();
        ASSERT_EQ(h->jumpCount, 0);
        m->LeftRightSpeed(false);
        std::optional<double> overPit, airborne;
        // Limited to two seconds' worth of frames; if either moment never comes, the ASSERT after
        // the loop reports it.
        for (int i = 0; i < static_cast<int>(fps) * 2 && !airborne; ++i) {
            local.step(1 / fps);
            if (!overPit && m->getDistanceGround() > 2) overPit = local.time();
            if (h->jumpCount == 1) airborne = local.time();
            if (overPit && !airborne) {
                ASSERT_TRUE(m->isSaltaERun(false));  // a jump is still allowed
            }
        }
        ASSERT_TRUE(overPit && airborne);
        // Two delayed steps may each end up to a frame late, so the upper bound shrinks as the
        // rate grows: about 0.203 at 30 frames per second and 0.130 at 240.
        EXPECT_GE(*airborne - *overPit, 0.12 - 1e-4);
        // Each delayed step ends on a frame boundary.
        EXPECT_LE(*airborne - *overPit, 0.12 + 2 * 1.25 / fps + 1e-4);
    }
}

TEST_F(Mover, LedgeTimerStopsWhenTheGroundComesBackFirst) {
    standOnGround();
    // Started by hand while the hero stands. The 20 frames last about 0.42 game seconds, well past
    // the 0.12, and the timer must end without making him airborne.
    mover->jumpDelayExit();
    EXPECT_TRUE(mover->isInexitJump);
    frames(20);
    EXPECT_EQ(hero->jumpCount, 0);
    EXPECT_FALSE(mover->isInexitJump);
}

TEST_F(Mover, RidingAPlatformSkipsLandingAndLeavesItATenthOfASecondAfterTheGroundGoes) {
    SceneObject* platform = box("platform", {0, 0.5f, 0}, {4, 1, 4}, "Untagged");
    buildHero({0, 2.2f, 0});
    frames(20);
    ASSERT_TRUE(capsule->isGrounded());
    moverObject->setParent(platform);
    // Set by hand so that a landing would show, as it would put the count back to 0.
    hero->jumpCount = 1;
    frames(10);
    EXPECT_EQ(hero->jumpCount, 1);  // riding is no landing
    EXPECT_EQ(moverObject->parent(), platform);

    // Only the collider goes, so the ground vanishes while the platform object remains as parent.
    // Two frames (0.042 game seconds) are within the tenth of a second; ten more bring it to 0.25
    // and the mover is released.
    platform->getComponent<engine::BoxCollider>()->setEnabled(false);
    frames(2);
    EXPECT_EQ(moverObject->parent(), platform);
    frames(10);
    EXPECT_EQ(moverObject->parent(), nullptr);
    EXPECT_FALSE(mover->isDisableOutTerrainY);
}

TEST_F(Mover, OnARopeTheMoverHangsBelowTheGripPoint) {
    standOnGround();
    SceneObject* grip = game.createObject("grip");
    grip->setPosition({5, 10, 0});
    hero->ropeFollow = grip;
    hero->isInRope = true;
    playerObject->setPosition({50, 50, 0});
    game.step(kFrame);
    EXPECT_FLOAT_EQ(moverObject->position().x, 5);
    EXPECT_FLOAT_EQ(moverObject->position().y, 10 - 1.6f);
    EXPECT_EQ(mover->firstEnterInRope, 2);
    EXPECT_FLOAT_EQ(playerObject->position().x, 50);  // the rope moves "Player"
    hero->haRuotato = true;  // turned left on the rope
    game.step(kFrame);
    // Facing left shifts the mover from the grip's x of 5 to 7; facing right it hangs straight
    // below.
    EXPECT_FLOAT_EQ(moverObject->position().x, 7);
    EXPECT_EQ(mover->haRuotatoAlmenoUnaVolta, 1);
}

TEST_F(Mover, JumpingOffARopeWithLeftHeldStartsAtMinusTwenty) {
    standOnGround();
    hero->isInRope = true;
    hero->arrowLeftDown = true;
    mover->jumpForce(0.6f);
    EXPECT_FALSE(hero->isInRope);
    EXPECT_TRUE(hero->disableAggrappamentoRope);
    EXPECT_TRUE(mover->notEnterInRope);
    EXPECT_TRUE(mover->isInFineSalto);
    EXPECT_FLOAT_EQ(mover->horizontal, -12);
    // The jump starts faster than the run target of -12, while the target itself stays the usual
    // one.
    EXPECT_FLOAT_EQ(mover->currentSpeed, -20);
    EXPECT_FLOAT_EQ(mover->JForce, 0.6f * 45);
    // Both locks against grabbing the rope again open by themselves within these 30 frames, about
    // 0.63 game seconds.
    frames(30);
    EXPECT_FALSE(mover->notEnterInRope);
    EXPECT_FALSE(hero->disableAggrappamentoRope);
}

TEST_F(Mover, ChargeToLaunchSpeedTable) {
    standOnGround();
    struct Case {
        const char* name;
        float fill;
        float launch;
        bool runner = false;
        bool airborne = false;
        bool flying = false;
    };
    // Below half charge the factor is 65 (0.2 gives 13), from half on it is 45 (0.5 gives 22.5),
    // so 0.49 launches higher than 0.5. An empty or negative charge gives 19.5, the same as 0.3 x
    // 65. The runner's 33.75 is 0.75 x 45, not a product of its charge of 0.1. In the air there is
    // no launch except in flight.
    const Case cases[] = {
        {"quick tap", 0, 19.5f},
        {"negative", -3, 19.5f},
        {"0.2", 0.2f, 13},
        {"0.49", 0.49f, 31.85f},
        {"0.5", 0.5f, 22.5f},
        {"full", 1, 45},
        {"runner", 0.1f, 33.75f, true},
        {"airborne: nothing", 1, 0, false, true},
        {"airborne in flight", 1, 45, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The airborne row expects 0 because the call leaves the force alone, so the value of the
        // row before must be gone.
        mover->JForce = 0;
        mover->isRunnerGame = c.runner;
        mover->isEnableVolatile = c.flying;
        hero->jumpCount = c.airborne ? 1 : 0;
        mover->jumpForce(c.fill);
        EXPECT_NEAR(mover->JForce, c.launch, 1e-4f);
    }
}

TEST_F(Mover, OnAPhoneAssistedJumpsAndTheParachuteChangeTheLaunch) {
    standOnGround();
    engine::Platform::setPlatform(engine::RuntimePlatform::Android);
    hero->jj_isJumpAssisted = true;
    mover->jumpForce(0.1f);
    // 38.25 is 0.85 x 45, although the charge given is only 0.1.
    EXPECT_NEAR(mover->JForce, 38.25f, 1e-4f);
    // Switched off so that the parachute is measured alone: a full charge then gives 18, which is
    // 0.4 x 45, instead of 45.
    hero->jj_isJumpAssisted = false;
    hero->isParacadute = true;
    mover->jumpForce(1);
    EXPECT_NEAR(mover->JForce, 18, 1e-4f);
    // The platform is set through a static call and would carry over into later tests. The checks
    // above are EXPECTs, so this line is reached even when one of them fails.
    engine::Platform::setPlatform(std::nullopt);
}
