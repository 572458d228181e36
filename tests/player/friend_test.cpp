// The second playable character: touch areas and swipes, gears, jumps and
// the zero-gravity drift, its sensors and touch aiming.
#include <cmath>
#include <string>
#include <vector>

#include "FriendScene.h"
#include "RegistrationCheck.h"
#include "engine/math.h"
#include "player/CorpoCollisinoneFriend.h"
#include "player/FriendCollider.h"
#include "player/FriendColliderDestroy.h"
#include "player/z_touchRotation.h"

namespace herotest {
namespace {

using engine::TouchPhase;
using engine::Vector2;

// One physics step's change of speed, per unit of mass, from a force.
constexpr float kStep = 0.02f;

// The tests bring the friend into a known state with reset(), act through touches, keys or direct
// calls, and read the result from fields, the body's velocity or stepAndMeasure(). The scene is
// rebuilt for each test, but the rows of a table share it and have to clear up after one another.
class Friend : public FriendScene {
protected:
    void SetUp() override {
        buildFriendScene();
        // The pixel positions in the tests are worked out for this screen. A failed ASSERT in
        // SetUp keeps the test body from running, so another resolution shows up here and not as
        // puzzling touch failures.
        ASSERT_EQ(CharacterMove::resolution[0], 1280);
        ASSERT_EQ(CharacterMove::resolution[1], 720);
    }
    // Back to a steered friend at rest in its state, the time scale 1.
    void reset(float speed = 0) {
        // False means that the friend is the one being steered. Facing, jumpCount, cambiaDirezione
        // and the body's velocity are left as they are, so a test that needs a landed friend calls
        // resetJumpGravity() as well.
        hero->enablePlayerMove = false;
        pal->speed = speed;
        pal->slowOn = false;
        pal->barrieraToRallenty = false;
        pal->isRotationBazzooka = false;
        pal->_timeHeld = 0;
        jumpBar->setFillAmount(0);
        engine::Time::setTimeScale(1);
    }
    // Runs physics steps and returns the push they gave, in speed units.
    float stepAndMeasure(int frames = 3) {
        // The difference of two readings cancels whatever earlier pushes left behind. A force acts
        // for one step of 0.02 s, so a jump of 470 shows as 470 * 0.02 = 9.4.
        const float before = pushed();
        game.runFrames(frames, kStep);
        return pushed() - before;
    }
};

TEST_F(Friend, TouchAreasAt1280x720TakeTheFirstAreaThatHoldsTheTouch) {
    struct Case {
        const char* name;
        Vector2 at;
        float speed;        // after a tap, from 0
        bool charged;       // the jump bar filled
        bool slowOn;        // slow motion toggled on the release
        bool barrier;       // the slow-or-barrier switch toggled
        bool heroSteered;   // control handed back
    };
    // The borders are shares of the screen: 281.6 is 22 % of 1280, 1126.4 is 88 % of it, and 158.4
    // is 22 % of 720. A touch at x 1050 lies within the jump area's span, so slow motion switching
    // there without a charge shows that the jump area comes later in the order.
    const std::vector<Case> cases = {
        {"left area gears down", {100, 300}, -3, false, false, false, false},
        {"right area gears up", {1200, 300}, 3, false, false, false, false},
        {"jump area charges", {640, 360}, 0, true, false, false, false},
        {"border of left and jump belongs to neither", {281.6f, 300}, 0, false, false, false, false},
        {"border of jump and right belongs to neither", {1126.4f, 300}, 0, false, false, false, false},
        {"bottom border of the slow-motion area is the right area's", {1200, 158.4f}, 3, false, false, false, false},
        {"change-character beats left", {150, 536}, 0, false, false, false, true},
        {"slow motion beats jump", {1050, 100}, 0, false, true, false, false},
        {"slow motion beats right", {1200, 100}, 0, false, true, false, false},
        {"slow-or-barrier beats jump", {1050, 650}, 0, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The slow-motion tap is a toggle. Two such rows follow each other, and without this reset
        // the second would switch slowOn back off.
        reset();
        tap(c.at);
        EXPECT_EQ(pal->speed, c.speed);
        EXPECT_EQ(jumpBar->fillAmount() > 0, c.charged);
        EXPECT_EQ(pal->slowOn, c.slowOn);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.slowOn ? 0.64f : 1.0f);
        EXPECT_EQ(pal->barrieraToRallenty, c.barrier);
        EXPECT_EQ(hero->enablePlayerMove, c.heroSteered);
    }
}

TEST_F(Friend, SlowMotionAreaDoesNothingWhileItIsSwitchedToBarrier) {
    reset();
    tap({1050, 650});
    ASSERT_TRUE(pal->barrieraToRallenty);
    tap({1050, 100});
    EXPECT_FALSE(pal->slowOn);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Friend, NoTouchIsReadWhileTheHeroIsSteered) {
    reset();
    // Set after reset(), which would put it back to false. A steered friend would drop to -3 from
    // the tap below.
    hero->enablePlayerMove = true;
    tap({100, 300});
    EXPECT_EQ(pal->speed, 0);
}

TEST_F(Friend, TheChangeCharacterAreaEndsSlowMotionsTimeScale) {
    reset(3);
    pal->slowMotionEffect();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.64f);
    // Putting the finger down is enough to hand control back, so the checks come before the finger
    // is lifted.
    touch(TouchPhase::Began, {150, 600});
    EXPECT_TRUE(hero->enablePlayerMove);
    EXPECT_EQ(pal->speed, 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    touch(TouchPhase::Ended, {150, 600});
}

TEST_F(Friend, TheHeldButtonAndTheHeldSpaceKeyEachCharge) {
    reset();
    pal->resetJumpGravity();
    pal->jumpAndroid();  // button held
    engine::Input::pressKey("space");
    // The first frame leaves 0.02 in the bar. The other four add 0.02 for the button and 0.02 for
    // the key, which makes 0.02 + 4 * 0.04 = 0.18.
    game.runFrames(5, kStep);
    // The key's press drops the button's first charge, then both add up.
    EXPECT_NEAR(jumpBar->fillAmount(), kStep + 4 * 2 * kStep, 1e-4f);
    pal->jumpAndroid();  // button released: a charged jump
    // A fill of 0.18 is past the 0.15 that the jump table below treats as charged.
    EXPECT_EQ(pal->jumpCount, 1);
    game.step(kStep);
    EXPECT_NEAR(jumpBar->fillAmount(), 0, 1e-4f);  // airborne, no more charge
    engine::Input::releaseKey("space");
    game.step(kStep);
    EXPECT_EQ(pal->jumpCount, 1);
}

// The key only charges: five frames give 5 * 0.02 = 0.1 and no jump follows, unlike the button,
// whose second jumpAndroid() call jumps.
TEST_F(Friend, ReleasingTheSpaceKeyDoesNotJump) {
    reset();
    pal->resetJumpGravity();
    engine::Input::pressKey("space");
    game.runFrames(5, kStep);
    EXPECT_NEAR(jumpBar->fillAmount(), 5 * kStep, 1e-4f);
    engine::Input::releaseKey("space");
    game.step(kStep);
    EXPECT_EQ(pal->jumpCount, 0);
}

TEST_F(Friend, SwipesBetween27AndHalfTheWidthTurnTowardTheSwipe) {
    // 1280 px: 27 % is 345 whole pixels, half is 640.
    struct Case {
        const char* name;
        float dx;
        bool turns;
        bool facesLeft;  // after the swipe
    };
    // Distances are compared in whole pixels: 27 % of 1280 is 345.6, cut to 345. A swipe has to be
    // longer than 345 and shorter than 640, both ends excluded, so 346 and 639 turn while 345 and
    // 640 do not.
    const std::vector<Case> cases = {
        {"exactly 27 % right", 345, false, false}, {"just past 27 % right", 346, true, false},
        {"just short of half right", 639, true, false}, {"half right", 640, false, false},
        {"more than half right", 900, false, false}, {"exactly 27 % left", -345, false, true},
        {"just past 27 % left", -346, true, true},     {"half left", -640, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Start facing away from the swipe, at gear 3.
        const bool swipeRight = c.dx > 0;
        // The argument is true for right, while haRuotato is true when facing left, so a right
        // swipe starts from the argument false and haRuotato true.
        pal->ruotaPersonaggio180(swipeRight ? false : true);
        ASSERT_EQ(pal->haRuotato, swipeRight);
        // Set after the turn above, because turning sets the speed to 0.
        pal->speed = 3;
        // Both starting points lie between 281.6 and 1126.4, so the finger goes down in the jump
        // area and not in a gear area. The longest swipes, 300 + 900 and 1000 - 640, still end on
        // the screen.
        const float from = swipeRight ? 300 : 1000;
        touch(TouchPhase::Began, {from, 360});
        touch(TouchPhase::Ended, {from + c.dx, 360});
        EXPECT_EQ(pal->speed, c.turns ? 0 : 3);
        EXPECT_EQ(pal->haRuotato, c.turns ? c.facesLeft : swipeRight);
    }
}

TEST_F(Friend, TurningHalfTurnsTheObjectOnlyWhenTheFacingChanges) {
    const float y0 = friendObject->eulerAngles().y;
    pal->speed = 3;
    pal->ruotaPersonaggio180(true);  // already facing right
    EXPECT_EQ(pal->speed, 0);
    EXPECT_NEAR(friendObject->eulerAngles().y, y0, 0.01f);
    pal->ruotaPersonaggio180(false);
    EXPECT_TRUE(pal->haRuotato);
    // Half a turn may come out as 180 or -180 degrees, so the shortest difference is taken and its
    // sign dropped.
    EXPECT_NEAR(std::fabs(engine::mathf::deltaAngle(friendObject->eulerAngles().y, y0)), 180, 0.01f);
}

TEST_F(Friend, TheChangeFireAreaSwitchesAimingOnItsReleaseAndAimingIgnoresTheJumpArea) {
    reset();
    touch(TouchPhase::Began, {1260, 700});
    // Checked between press and release, because a switch made on the press would look the same
    // once the finger is lifted.
    EXPECT_FALSE(pal->isRotationBazzooka);
    touch(TouchPhase::Ended, {1260, 700});
    EXPECT_TRUE(pal->isRotationBazzooka);
    tap({640, 360});
    EXPECT_EQ(jumpBar->fillAmount(), 0);
    tap({1260, 700});
    EXPECT_FALSE(pal->isRotationBazzooka);
}

TEST_F(Friend, LeavingTheScreenShowsTheRestartPanel) {
    // The camera sees y from -8 to 8.
    struct Case {
        const char* name;
        float y;
        bool zeroGravity;
        bool shown;
    };
    // Falling out below counts with any gravity. Leaving at the top counts just in zero gravity,
    // since with gravity a high jump comes back down.
    const std::vector<Case> cases = {
        {"in view", 0, false, false},
        {"below the view", -8.5f, false, true},
        {"above the view with gravity", 8.5f, false, false},
        {"above the view in zero gravity", 8.5f, true, true},
        {"below the view in zero gravity", -8.5f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartPanel->setActive(false);
        body2d->gravityScale = c.zeroGravity ? 0.0f : 1.0f;
        friendObject->setPosition({0, c.y, 0});
        pal->outOfScreen();
        EXPECT_EQ(restartPanel->activeSelf(), c.shown);
    }
}

TEST_F(Friend, TheSuperJumpZoomMovesTheCameraOutAndBackInHalfUnitSteps) {
    reset();
    engine::Camera* cam = camera->getComponent<engine::Camera>();
    ASSERT_EQ(pal->zoomTargetMin, 8);
    ASSERT_EQ(pal->zoomTargetMax, 18);
    pal->onSuperJump();
    // From 8 to 18 in steps of 0.5 takes 20 steps. Running 30 leaves ten to spare, which shows
    // that the target stops at its limit.
    game.runFrames(30, kStep);
    EXPECT_EQ(pal->zoomTarget, 18);  // 20 steps, then it stops
    // The camera's size trails its target, here still below 12 with the target at 18, so ranges
    // are checked and not exact sizes.
    EXPECT_GT(cam->orthographicSize, 8);
    EXPECT_LT(cam->orthographicSize, 12);
    pal->onEndSuperJump();
    game.runFrames(30, kStep);
    EXPECT_EQ(pal->zoomTarget, 8);
    EXPECT_LT(cam->orthographicSize, 10);
}

TEST_F(Friend, GearsStepAlongTheLadderAndLeaveOtherSpeeds) {
    struct Case {
        const char* name;
        float from, up, down;
    };
    // The ladder is -10, -3, 0, 3, 10. Its ends hold, and a speed that is not a rung, such as 4, 6
    // or 1100, is left unchanged by both calls.
    const std::vector<Case> cases = {
        {"stopped", 0, 3, -3},    {"slow ahead", 3, 10, 0},       {"fast ahead", 10, 10, 3},
        {"slow back", -3, 0, -10}, {"fast back", -10, -3, -10},   {"default 4", 4, 4, 4},
        {"restart speed 6", 6, 6, 6}, {"rush 1100", 1100, 1100, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pal->speed = c.from;
        // Starting from 1 proves that accellerate() writes the 0 itself, also for speeds it leaves
        // alone. decelerate() then starts from that 0.
        pal->lastPressed = 1;
        pal->accellerate();
        EXPECT_EQ(pal->speed, c.up);
        EXPECT_EQ(pal->lastPressed, 0);
        pal->speed = c.from;
        pal->decelerate();
        EXPECT_EQ(pal->speed, c.down);
        EXPECT_EQ(pal->lastPressed, 1);
    }
}

TEST_F(Friend, TheBodyRunsAtTheGearSpeedWhoeverIsSteered) {
    for (bool heroSteered : {false, true}) {
        SCOPED_TRACE(heroSteered ? "hero steered" : "friend steered");
        hero->enablePlayerMove = heroSteered;
        pal->speed = 10;
        game.runFrames(2, kStep);
        EXPECT_FLOAT_EQ(body2d->velocity().x, 10);
    }
}

TEST_F(Friend, JumpsPushByTheChargeAndCountAsJumps) {
    struct Case {
        const char* name;
        float fill;
        float force;
    };
    // A charged jump pushes with 2000 times the fill: 0.15 gives 300 and a full bar 2000. A fill
    // of 0.1 gives a fixed 470 instead of 200, so a mini jump is stronger than the smallest
    // charged one here. An empty bar pushes with 0 but still counts as a jump.
    const std::vector<Case> cases = {
        {"fill 0.1 is a mini jump", 0.1f, 470},
        {"fill 0 is a jump of force 0", 0, 0},
        {"fill 0.15 is a charged jump", 0.15f, 300},
        {"full bar", 1, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lands the friend again. Without this, Jump() in the second row would find it in the air
        // and dive.
        pal->resetJumpGravity();
        jumpBar->setFillAmount(c.fill);
        pal->Jump();
        EXPECT_NEAR(stepAndMeasure(), c.force * kStep, 1e-3f);
        EXPECT_EQ(pal->jumpCount, 1);
        EXPECT_TRUE(pal->jump);
        EXPECT_EQ(jumpBar->fillAmount(), 0);
    }
}

TEST_F(Friend, AJumpInTheAirDivesWith2000DownAndOnlyOnce) {
    pal->resetJumpGravity();
    jumpBar->setFillAmount(0.5f);
    pal->Jump();
    // Lets the first jump's push of 1000 * 0.02 = 20 act now, so that the next measurement holds
    // the dive alone.
    stepAndMeasure();
    pal->Jump();
    EXPECT_TRUE(pal->sferaFuoco);
    EXPECT_NEAR(stepAndMeasure(), -2000 * kStep, 1e-3f);
    EXPECT_EQ(pal->jumpCount, 1);
    // Diving, a further jump does nothing.
    pal->Jump();
    EXPECT_NEAR(stepAndMeasure(), 0, 1e-3f);
    pal->resetJumpGravity();
    EXPECT_FALSE(pal->sferaFuoco);
    EXPECT_EQ(pal->superJumpCamera, 2);
}

TEST_F(Friend, TheJumpButtonJumpsOnReleaseAfterCharging) {
    reset();
    pal->resetJumpGravity();
    pal->jumpAndroid();  // press
    game.runFrames(6, kStep);
    // Six frames of 0.02 give 0.12, still under 0.15, so the release below makes a mini jump with
    // its fixed force of 470.
    EXPECT_NEAR(jumpBar->fillAmount(), 0.12f, 1e-4f);
    pal->jumpAndroid();  // release
    EXPECT_FALSE(pal->pressed);
    EXPECT_EQ(pal->_timeHeld, 0);
    EXPECT_EQ(pal->jumpCount, 1);
    EXPECT_NEAR(stepAndMeasure(), 470 * kStep, 1e-3f);
}

TEST_F(Friend, LiftingAFingerFromTheJumpAreaDoesNotJump) {
    reset();
    pal->resetJumpGravity();
    touch(TouchPhase::Began, {640, 360});
    touch(TouchPhase::Stationary, {640, 360});
    touch(TouchPhase::Ended, {640, 360});
    EXPECT_GT(jumpBar->fillAmount(), 0);
    EXPECT_EQ(pal->jumpCount, 0);
}

TEST_F(Friend, InZeroGravityTheJumpAreaReversesTheDriftOncePerLanding) {
    reset();
    pal->playerChangeGravity();
    // Counts as a landing, which allows one reversal. The first tap sets cambiaDirezione to 1, a
    // second one in the air changes nothing, and after the next landing a tap sets it back to 0.
    pal->resetJumpGravity();
    EXPECT_GT(stepAndMeasure(), 0);  // drifting up
    tap({640, 360});
    EXPECT_EQ(pal->cambiaDirezione, 1);
    EXPECT_LT(stepAndMeasure(), 0);  // now down
    tap({640, 360});
    EXPECT_EQ(pal->cambiaDirezione, 1);
    pal->resetJumpGravity();
    tap({640, 360});
    EXPECT_EQ(pal->cambiaDirezione, 0);
}

TEST_F(Friend, KeysChangeGearsAndHandControlBack) {
    reset();
    press("x");
    release("x");
    press("x");
    release("x");
    EXPECT_EQ(pal->speed, 10);
    press("z");
    release("z");
    EXPECT_EQ(pal->speed, 3);
    // Control goes back on the release of m: while the key is down, enablePlayerMove is still
    // false.
    press("m");
    EXPECT_FALSE(hero->enablePlayerMove);
    release("m");
    EXPECT_TRUE(hero->enablePlayerMove);
    EXPECT_EQ(camera->getComponent<engine::Camera>()->orthographicSize, 8);
    press("x");
    release("x");
    EXPECT_EQ(pal->speed, 3);  // no longer steered
}

TEST_F(Friend, PauseAndSlowMotionSetTheTimeScale) {
    reset();
    pal->slowMotionEffect();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.64f);
    pal->slowMotionEffect();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    pal->actviePanelOnPause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(pausePanel->activeSelf());
    pal->onResume();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(pausePanel->activeSelf());
}

TEST_F(Friend, ThePosePulsesAreArmedButTheirObjectsStayHidden) {
    game.settings().declareTag("pistol1");
    SceneObject* gun = game.createObject("gun");
    gun->setTag("pistol1");
    auto* sprite = gun->addComponent<engine::SpriteRenderer>();
    // Hides the sprite first, so that a pulse that did show the gun would be caught.
    // startFirePistol1() sets pistolCount, yet ten frames later the sprite is still off.
    pal->spriteRenderPistolOff();
    EXPECT_FALSE(sprite->enabled());
    pal->startFirePistol1();
    EXPECT_EQ(pal->pistolCount, 1);
    game.runFrames(10, kFrame);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(gun->localScale().x, 0);
}

// ---------------------------------------------------------------- sensors

class FriendSensors : public Friend {
protected:
    // The three sensors sit on the friend's own object. The frame is stepped after the fields are
    // assigned, so bodySensor has its player and explosion from its first frame.
    void SetUp() override {
        Friend::SetUp();
        sensor = friendObject->addComponent<FriendCollider>();
        bodySensor = friendObject->addComponent<CorpoCollisinoneFriend>();
        bodySensor->player = pal;
        bodySensor->ExplosionGo = explosion;
        killer = friendObject->addComponent<FriendColliderDestroy>();
        game.step(kFrame);
    }
    engine::Collider2D& shape(const std::string& tag) {
        SceneObject* o = game.createObject(tag + " shape");
        o->setTag(tag);
        // Parked out of the way, so that the physics steps of a test do not add a real contact to
        // the handler call made by hand.
        o->setPosition({50, 50, 0});
        return *o->addComponent<engine::BoxCollider2D>();
    }
    FriendCollider* sensor = nullptr;
    CorpoCollisinoneFriend* bodySensor = nullptr;
    FriendColliderDestroy* killer = nullptr;
};

TEST_F(FriendSensors, WhileTheFriendIsSteeredTerrainDoesNotStopItAndShotsPushItUp) {
    for (const char* shot : {"missiletype1", "bullet_pistol_one"}) {
        SCOPED_TRACE(shot);
        reset(3);
        sensor->onTriggerEnter2D(shape("terrain"));
        EXPECT_EQ(pal->speed, 3);
        sensor->onTriggerEnter2D(shape(shot));
        EXPECT_NEAR(stepAndMeasure(), 67 * kStep, 1e-3f);
        EXPECT_EQ(pal->speed, 3);
    }
}

TEST_F(FriendSensors, WhileTheHeroIsSteeredTerrainStopsTheFriendAndAShotRestartsItAt6) {
    reset(3);
    // Has to follow reset(), which steers the friend. Terrain now sets the speed to 0, so the shot
    // finds a standing friend and starts it at 6.
    hero->enablePlayerMove = true;
    sensor->onTriggerEnter2D(shape("terrain"));
    EXPECT_EQ(pal->speed, 0);
    sensor->onTriggerEnter2D(shape("missiletype1"));
    EXPECT_EQ(pal->speed, 6);
    EXPECT_NEAR(stepAndMeasure(), 67 * kStep, 1e-3f);
    // A moving friend keeps its speed.
    sensor->onTriggerEnter2D(shape("bullet_pistol_one"));
    EXPECT_EQ(pal->speed, 6);
}

TEST_F(FriendSensors, ABarrierPushesTheFriendForwardAndUp) {
    reset(0);
    game.runFrames(1, kStep);
    sensor->onTriggerEnter2D(shape("Barriera"));
    // Just one step may run here, because the following one overwrites the horizontal velocity
    // with the gear speed. The barrier's 250 up and 150 forward show as 5 and 3.
    EXPECT_NEAR(stepAndMeasure(1), 250 * kStep, 1e-3f);
    EXPECT_NEAR(body2d->velocity().x, 150 * kStep, 1e-3f);
    // The next physics step puts the gear speed back.
    game.runFrames(1, kStep);
    EXPECT_FLOAT_EQ(body2d->velocity().x, 0);
}

TEST_F(FriendSensors, EnemyMissilesKillTheHero) {
    struct Case {
        const char* name;
        const char* tag;
        bool onDestroyer;
    };
    const std::vector<Case> cases = {
        {"EnemyMissile on the friend's sensor", "EnemyMissile", false},
        {"EnemyMissile1Type on the killer sensor", "EnemyMissile1Type", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hero left dead by the first row would let the second pass without any reaction.
        hero->isPlayerDead = hero->isExplosionPlayer = false;
        if (c.onDestroyer) killer->onTriggerEnter2D(shape(c.tag));
        else sensor->onTriggerEnter2D(shape(c.tag));
        EXPECT_TRUE(hero->isPlayerDead);
    }
    EXPECT_FALSE(friendObject->getComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(FriendSensors, OtherTagsLeaveTheHeroAlive) {
    // These are the tags of the test above, swapped: neither sensor answers to the other's missile
    // tag.
    killer->onTriggerEnter2D(shape("EnemyMissile"));
    sensor->onTriggerEnter2D(shape("EnemyMissile1Type"));
    EXPECT_FALSE(hero->isPlayerDead);
}

TEST_F(FriendSensors, ADeadlyBlockKillsTheFriendOnce) {
    pal->slowMotionEffect();
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.64f);
    // Two deadly contacts within one step.
    bodySensor->onTriggerEnter2D(shape("BloccoEsplosione"));
    bodySensor->onTriggerEnter2D(shape("EnemyMissile"));
    EXPECT_TRUE(restartPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(pal->slowOn);
    EXPECT_FALSE(head->getComponent<engine::SpriteRenderer>()->enabled());
    // The object is gone after the next step, not at the contact, so a second contact in the same
    // step still reaches the handler and must not start a second death.
    game.step(kFrame);
    EXPECT_EQ(engine::SceneObject::find("Friend"), nullptr);
    int copies = 0;
    for (SceneObject* o : game.allObjects())
        if (o->name() == "FriendExplosion(Clone)") ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(hero->isPlayerDead);
}

TEST_F(FriendSensors, TheBodyLandsOnTerrainAndLeavesElevators) {
    pal->jump = true;
    pal->jumpCount = 2;
    pal->elevator = true;
    bodySensor->onTriggerEnter2D(shape("ElevatorOut"));
    EXPECT_FALSE(pal->elevator);
    EXPECT_EQ(pal->jumpCount, 2);
    for (const char* ground : {"terrain", "terrainUp"}) {
        SCOPED_TRACE(ground);
        pal->jump = true;
        pal->jumpCount = 2;
        bodySensor->onTriggerEnter2D(shape(ground));
        EXPECT_EQ(pal->jumpCount, 0);
        EXPECT_FALSE(pal->jump);
    }
}

TEST_F(FriendSensors, ARealContactReachesTheSensor) {
    reset(3);
    SceneObject* shot = game.createObject("shot");
    shot->setTag("missiletype1");
    shot->setPosition(friendObject->position());
    shot->addComponent<engine::BoxCollider2D>();
    // No handler is called by hand: the shot's box lies on the friend and the physics has to
    // report it. A single push over three steps shows that the contact counts once.
    EXPECT_NEAR(stepAndMeasure(), 67 * kStep, 1e-3f);
}

// ---------------------------------------------------------------- touch aiming

class FriendAiming : public Friend {
protected:
    void SetUp() override {
        Friend::SetUp();
        gun = game.createObject("FriendGun");
        aim = gun->addComponent<z_touchRotation>();
        game.step(kFrame);
    }
    float angle() const { return gun->eulerAngles().z; }
    SceneObject* gun = nullptr;
    z_touchRotation* aim = nullptr;
};

TEST_F(FriendAiming, AMovingFingerTurnsTheWeaponTowardIt) {
    EXPECT_EQ(pal->directionBazooka.x, 1);
    pal->isRotationBazzooka = true;
    // The gun at the world origin is at the screen's centre.
    touch(TouchPhase::Began, {900, 500});
    touch(TouchPhase::Moved, {900, 620});
    // The finger ends 900 - 640 = 260 right of the centre and 620 - 360 = 260 above it, so the
    // expected angle is 45 degrees; 57.29578 turns radians into degrees.
    const float expected = std::atan2(620.0f - 360, 900.0f - 640) * 57.29578f;
    EXPECT_NEAR(angle(), expected, 0.01f);
    EXPECT_GT(pal->directionBazooka.x, 0);
    EXPECT_GT(pal->directionBazooka.y, 0);
}

TEST_F(FriendAiming, AStillFingerOrAimingOffLeavesTheWeapon) {
    struct Case {
        const char* name;
        bool aiming;
        TouchPhase phase;
    };
    const std::vector<Case> cases = {
        {"finger put down", true, TouchPhase::Began},
        {"finger resting", true, TouchPhase::Stationary},
        {"aiming off, finger moving", false, TouchPhase::Moved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gun->setRotation(engine::Quaternion::identity());
        pal->isRotationBazzooka = c.aiming;
        // A weapon that did turn toward this point would stand at about 142 degrees, far from the
        // expected 0.
        touch(c.phase, {200, 700});
        EXPECT_NEAR(angle(), 0, 0.01f);
        touch(TouchPhase::Ended, {200, 700});
    }
}

// What the friend's scenes and buttons name.
TEST(FriendRegistration, ClassesFieldsAndMethodsContentNames) {
    // A row names a class, then its fields, then its methods. The strings have to match the
    // content letter by letter, odd spellings such as esplisioneGo included, because content finds
    // them by name; renaming one breaks the scene or button that uses it.
    expectRegistered({
        {"Character_friend_script",
         {"speed", "jumpBar", "restartGamePanel", "onPausePanel", "esplisioneGo", "zoomSpeed", "isRotationBazzooka"},
         {"jumpAndroid", "accellerate", "decelerate", "actviePanelOnPause", "onResume", "ChangeFireOnClicl",
          "startFirePistol1", "startFirePistol2", "rotatePistolKillEnemy"}},
        {"FriendCollider", {"rb", "player", "friend"}, {}},
        {"CorpoCollisinoneFriend", {"ExplosionGo", "player"}, {"playEsplosione"}},
        {"FriendColliderDestroy", {"player"}, {}},
        {"z_touchRotation", {"characterFriend"}, {}},
    });
}

}  // namespace
}  // namespace herotest
