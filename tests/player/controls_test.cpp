// The hero's controls: keys, on-screen commands, the turn sequence and the input lock.
#include <gtest/gtest.h>

#include <functional>

#include "HeroScene.h"

using namespace herotest;

namespace {

// Every test starts from a hero standing on the ground, facing right with auto swipe on; the
// helpers turn him back, run frames and tell whether the shadow is drawn.
class Controls : public HeroScene {
protected:
    // The ground is built before the hero so that he has something to settle on. The asserts pin
    // the starting state the tests count on, and a failure here keeps the test body from running.
    void SetUp() override {
        ground();
        buildHero();
        settle();
        ASSERT_EQ(hero->jumpCount, 0);
        ASSERT_TRUE(hero->isAutoSwipe);  // a first launch switches it on
        ASSERT_FALSE(hero->haRuotato);
    }
    // The shadow is hidden while the turn sequence runs and drawn again when staRuotando is back
    // at 0, so it serves as a visible sign that a turn has ended.
    bool shadowShown() const { return shadow->getComponent<engine::SpriteRenderer>()->enabled(); }
    // Game seconds of the frames run.
    // Back to facing right, with the sequence kept from turning again.
    void faceRight() {
        // haRuotato is true while the hero faces left, so a hero already facing right is left
        // alone.
        if (!hero->haRuotato) return;
        // The flag has to stay set until the sequence has run out, and is cleared only then. A
        // turn passes through steps 1, 2, 3 and back to 0 in three frames, so four are enough.
        mover->isInLateralTerrain = true;
        hero->ruotaPersonaggio180(true, false);
        frames(4);
        mover->isInLateralTerrain = false;
    }
    // Adds up the delta time the game reports after each step instead of assuming n times kFrame,
    // so that rates can be checked against the time the game really counted.
    float frames(int n) {
        float t = 0;
        for (int i = 0; i < n; ++i) {
            game.step(kFrame);
            t += game.deltaTime();
        }
        return t;
    }
};

}  // namespace

// speed and horizontal are separate values, 13 and 12 at full gear, and both must be back at 0
// after the release. The distance check in between shows that the values really move the hero.
TEST_F(Controls, RightFromStandingRunsAtFullGearAndTheReleaseStops) {
    const float x0 = moverObject->position().x;
    press("right");
    EXPECT_FLOAT_EQ(hero->speed, 13);
    EXPECT_FLOAT_EQ(mover->horizontal, 12);
    EXPECT_TRUE(hero->getArrowRightDown());
    frames(30);
    EXPECT_GT(moverObject->position().x, x0 + 3);
    EXPECT_FLOAT_EQ(hero->speed, 13);

    release("right");
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_FLOAT_EQ(mover->horizontal, 0);
    EXPECT_FALSE(hero->getArrowRightDown());
    EXPECT_EQ(hero->staRuotando, 0);
}

// The button handlers are called directly with no frame run in between, so speed and horizontal
// must change within the call itself.
TEST_F(Controls, OnScreenDirectionButtonsStepTheSameGears) {
    struct Case {
        const char* name;
        std::function<void(CharacterMove&)> down, up;
        float speed, horizontal;
    };
    // With auto swipe on, going left would also start the turn sequence; off, both directions can
    // be compared as mirror images.
    hero->isAutoSwipe = false;
    const Case cases[] = {
        {"right button", [](CharacterMove& h) { h.set_BUTTON_Right_down(); },
         [](CharacterMove& h) { h.set_BUTTON_Right_up(); }, 13, 12},
        {"left button", [](CharacterMove& h) { h.set_BUTTON_Left_down(); },
         [](CharacterMove& h) { h.set_BUTTON_Left_up(); }, -13, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.down(*hero);
        EXPECT_FLOAT_EQ(hero->speed, c.speed);
        EXPECT_FLOAT_EQ(mover->horizontal, c.horizontal);
        c.up(*hero);
        EXPECT_FLOAT_EQ(hero->speed, 0);
        EXPECT_FLOAT_EQ(mover->horizontal, 0);
        EXPECT_FALSE(hero->getArrowLeftDown() || hero->getArrowRightDown());
    }
}

// Follows the turn one frame at a time: the press leaves staRuotando at 1 with the hero still
// facing right, and the next three frames take it to 2, 3 and 0.
TEST_F(Controls, LeftWhileFacingRightRunsBackwardThenTheTurnSequenceFacesLeft) {
    press("left");
    EXPECT_FLOAT_EQ(hero->speed, -13);
    EXPECT_FLOAT_EQ(mover->horizontal, -12);
    EXPECT_EQ(hero->staRuotando, 1);
    EXPECT_FALSE(shadowShown());
    EXPECT_FALSE(hero->haRuotato);

    game.step(kFrame);  // the turn itself
    EXPECT_TRUE(hero->haRuotato);
    EXPECT_FLOAT_EQ(hero->speed, 13);  // now forward: toward the facing
    EXPECT_EQ(hero->staRuotando, 2);
    EXPECT_FALSE(shadowShown());
    // The turn also moves the shadow to its place for the left-facing body, while it is still
    // hidden.
    EXPECT_FLOAT_EQ(shadow->localPosition().x, -0.68f);

    game.step(kFrame);
    EXPECT_EQ(hero->staRuotando, 3);
    EXPECT_FALSE(shadowShown());
    game.step(kFrame);
    EXPECT_EQ(hero->staRuotando, 0);
    EXPECT_TRUE(shadowShown());

    // speed is counted along the facing and has become positive, yet the hero must go on moving
    // toward smaller x: the turn changes his facing, not his course.
    const float x = moverObject->position().x;
    frames(10);
    EXPECT_LT(moverObject->position().x, x - 1);
}

// Three frames would be enough for a whole turn sequence, so a turn that started by mistake would
// show in haRuotato.
TEST_F(Controls, WithoutAutoSwipeLeftRunsBackwardWithoutTurning) {
    hero->isAutoSwipe = false;
    press("left");
    frames(3);
    EXPECT_FLOAT_EQ(hero->speed, -13);
    EXPECT_EQ(hero->staRuotando, 0);
    EXPECT_FALSE(hero->haRuotato);
}

// "m" starts the sequence from standing, and "right" comes while it is at step 1. The key is not
// released, yet the speed is still 0 after the sequence ends: the missed press is not made up for
// later.
TEST_F(Controls, KeysPressedDuringTheTurnSequenceAreNotRead) {
    press("m");
    EXPECT_EQ(hero->staRuotando, 1);
    press("right");
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_FALSE(hero->getArrowRightDown());
    frames(3);
    EXPECT_EQ(hero->staRuotando, 0);
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_TRUE(hero->haRuotato);
}

// A direct turn takes effect at once and the sequence goes on from its turn
// step: no second turn, the body shifted once more and shown again. A turn
// from the sequence itself ("m") ends in the same place. The body object
// stands apart from "Player", so that its shifts show in the level as they are.
TEST_F(Controls, TurnKeyStaysTurnedLikeASequenceTurn) {
    SceneObject* freeBody = game.createObject("free body");
    hero->corpoAnimal = freeBody;
    struct Case {
        const char* name;
        const char* key;
        bool againstWall;
    };
    const Case cases[] = {
        {"x, free", "x", false},
        {"x, against a wall", "x", true},
        {"m, free", "m", false},
    };
    // The cases share one hero, so each first turns him back to the right and resets speed, body
    // position and wall flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        faceRight();
        ASSERT_FALSE(hero->haRuotato);
        ASSERT_EQ(hero->staRuotando, 0);
        mover->isInLateralTerrain = c.againstWall;
        // A speed other than 0 makes the number of turns visible: one negation gives -13, a second
        // would bring back 13.
        hero->speed = 13;
        freeBody->setPosition({0, 0, 0});
        press(c.key);
        EXPECT_EQ(hero->staRuotando, 1);
        frames(10);
        EXPECT_TRUE(hero->haRuotato);
        EXPECT_FLOAT_EQ(hero->speed, -13);  // negated once
        // The body started at 0, so a missing or an extra shift would end somewhere other than -2.
        EXPECT_FLOAT_EQ(freeBody->position().x, -2);
        EXPECT_EQ(hero->staRuotando, 0);
        EXPECT_TRUE(shadowShown());
        release(c.key);
        mover->isInLateralTerrain = false;
    }
}

// Asked to turn to the side it already faces, the hero stays as it is and the
// body does not drift.
TEST_F(Controls, TurnKeyFacingLeftChangesNothing) {
    // The first turn, by "m", brings the hero to face left. Speed and body position are taken only
    // after it, so that any change seen later comes from "x" alone.
    SceneObject* freeBody = game.createObject("free body");
    hero->corpoAnimal = freeBody;
    press("m");
    frames(4);
    release("m");
    ASSERT_TRUE(hero->haRuotato);
    hero->speed = 13;
    const float bodyX = freeBody->position().x;
    press("x");
    frames(10);
    EXPECT_TRUE(hero->haRuotato);
    EXPECT_FLOAT_EQ(hero->speed, 13);
    EXPECT_FLOAT_EQ(freeBody->position().x, bodyX);
    EXPECT_EQ(hero->staRuotando, 0);
}

// The bar refills by 0.08 per game second even with input locked: from 0.5, half a second would
// bring it to 0.54. The held right key must leave speed and horizontal at 0.
TEST_F(Controls, LockedInputReadsNoKeysButStillRefillsTheStamina) {
    game.settings().declareTag("+resistenza");
    SceneObject* barObject = game.createObject("stamina");
    barObject->setTag("+resistenza");
    auto* bar = barObject->addComponent<engine::Image>();
    hero->resistenzaBar = bar;
    bar->setFillAmount(0.5f);
    // The held time and the fill amount describe the same stamina, so the test sets them to equal
    // values, here and again for the full bar.
    hero->resistenza_timeHeld = 0.5f;
    hero->setDisableInput(true);
    engine::Input::pressKey("right");
    const float t = frames(30);
    EXPECT_NEAR(bar->fillAmount(), 0.5f + 0.08f * t, 1e-4f);
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_FLOAT_EQ(mover->horizontal, 0);

    bar->setFillAmount(1);
    hero->resistenza_timeHeld = 1;
    frames(5);
    EXPECT_FLOAT_EQ(hero->resistenza_timeHeld, 1);  // a full bar does not refill
}

// Clearing enablePlayerMove is enough to make the hero ignore a key that would otherwise set his
// speed to 13.
TEST_F(Controls, SecondCharacterSteeredReadsNoKeys) {
    hero->enablePlayerMove = false;
    press("right");
    EXPECT_FLOAT_EQ(hero->speed, 0);
    EXPECT_FALSE(hero->getArrowRightDown());
}

// The charge grows by rate times game time: 0.1 seconds gives 0.4 from the on-screen button and
// 0.18 from the space bar. Assisted mode keeps it at 0 for both.
TEST_F(Controls, JumpBarChargesAtItsRateAndNotInAssistedMode) {
    auto* bar = game.createObject("JumpBarAmount")->addComponent<engine::Image>();
    hero->jumpBar = bar;
    struct Case {
        const char* name;
        bool space;
        bool assisted;
        float rate;
    };
    const Case cases[] = {
        {"on-screen button", false, false, 4},
        {"space bar", true, false, 1.8f},
        {"on-screen button, assisted", false, true, 0},
        {"space bar, assisted", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->_timeHeld = 0;
        bar->setFillAmount(0);
        hero->jj_isJumpAssisted = c.assisted;
        // jumpAndroid works as a toggle: this call starts the press, and the second one below ends
        // it and clears the held time.
        if (c.space) engine::Input::pressKey("space");
        else hero->jumpAndroid();
        // Makes sure the on-screen press was taken, so that a charge of 0 in assisted mode cannot
        // come from a press that never began.
        ASSERT_TRUE(c.space || hero->pressed);
        // Few frames are run because at 4 per second the charge would reach 1 after a quarter of a
        // second.
        const float t = frames(6);
        EXPECT_NEAR(hero->_timeHeld, c.rate * t, 1e-4f);
        EXPECT_NEAR(bar->fillAmount(), c.rate * t, 1e-4f);
        if (c.space) {
            release("space");
            EXPECT_FALSE(hero->jumPress);
        } else {
            hero->jumpAndroid();
            EXPECT_FALSE(hero->pressed);
            EXPECT_FLOAT_EQ(hero->_timeHeld, 0);
        }
    }
}

// The button is hidden only when sword mode and auto swipe are both on. The steps run in order on
// one hero, so the repeated first row shows that the setting is applied, not toggled.
TEST_F(Controls, SwipeButtonFollowsTheAutoSwipeSettingInSwordMode) {
    auto* button = game.createObject("swipe")->addComponent<engine::Image>();
    hero->button_image_swipe = button;
    struct Step {
        bool sword;
        bool autoSwipe;
        bool shown;
    };
    const Step steps[] = {
        {true, false, true}, {true, false, true},  // twice off: still shown
        {true, true, false},                       // on with the blade: hidden
        {false, true, true},                       // on with a gun: shown
        {false, false, true},
    };
    for (const Step& s : steps) {
        hero->isSpada = s.sword;
        hero->setAutoSwipe(s.autoSwipe);
        EXPECT_EQ(button->gameObject()->activeSelf(), s.shown) << "sword " << s.sword << " auto " << s.autoSwipe;
        EXPECT_EQ(hero->isAutoSwipe, s.autoSwipe);
    }
    // The last step left the button shown, with both settings off; the forced call hides it
    // regardless, and the getter still returns the hidden button.
    hero->setButtonImageSwipeForce(false);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(hero->getImageButtonSwipe(), button);
}

TEST_F(Controls, ReleasingADirectionClearsOnlyItsOwnWallReleaseFlag) {
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    // Without gravity the body's velocity changes only through what the test and the release do.
    body2d->gravityScale = 0;
    hero->rb = body2d;
    struct Case {
        const char* name;
        bool left;
        std::function<void()> release;
    };
    const Case cases[] = {
        {"left button", true, [&] { hero->set_BUTTON_Left_up(); }},
        {"right button", false, [&] { hero->set_BUTTON_Right_up(); }},
        {"left key", true, [&] { press("left"); release("left"); }},
        {"right key", false, [&] { press("right"); release("right"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Auto swipe would answer the left key with a turn, which the last check of the loop rules
        // out.
        hero->isAutoSwipe = false;
        // Both flags start set, so the checks show which one a release clears: after a left
        // release the left flag is false and the right one still true. The sideways velocity of 5
        // must drop to 0 either way.
        hero->applicationForceLeft_from_aggrappamento = true;
        hero->applicationForceRight_from_aggrappamento = true;
        body2d->setVelocity({5, 2});
        c.release();
        EXPECT_EQ(hero->applicationForceLeft_from_aggrappamento, !c.left);
        EXPECT_EQ(hero->applicationForceRight_from_aggrappamento, c.left);
        EXPECT_FLOAT_EQ(body2d->velocity().x, 0);
        EXPECT_FALSE(hero->haRuotato);
    }
}

// In this mode the direction buttons drive horizontal alone, 12 while down and 0 after; the speed
// of 20, which a normal press would replace with 13, stays.
TEST_F(Controls, BallGameDirectionsLeaveTheSpeed) {
    hero->gioco_palla_UpDown = true;
    hero->speed = 20;
    hero->set_BUTTON_Right_down();
    EXPECT_FLOAT_EQ(hero->speed, 20);
    EXPECT_FLOAT_EQ(mover->horizontal, 12);
    hero->set_BUTTON_Right_up();
    EXPECT_FLOAT_EQ(hero->speed, 20);  // the hero dangles on no rope
    EXPECT_FLOAT_EQ(mover->horizontal, 0);
}

// A charging jump blocks both edges of the button: fireDown does not set the flag, and fireUp does
// not clear one already set. The flag then stays on until a fireUp arrives with no jump charging.
TEST_F(Controls, FireButtonIsIgnoredWhileAJumpIsCharged) {
    hero->jumPress = true;
    hero->fireDown();
    EXPECT_FALSE(hero->fireUp_down);
    hero->jumPress = false;
    hero->fireDown();
    EXPECT_TRUE(hero->fireUp_down);
    hero->jumPress = true;
    hero->fireUp();
    EXPECT_TRUE(hero->fireUp_down);
    hero->jumPress = false;
    hero->fireUp();
    EXPECT_FALSE(hero->fireUp_down);
}

// Pins the effects of two keys: "s" drops the fire charge from 0.7 to 0, and "q" sets the speed to
// 1100 and takes the gravity off the 2D body.
TEST_F(Controls, TestKeysStandAsTheyAre) {
    auto* body2d = playerObject->addComponent<engine::Rigidbody2D>();
    hero->rb = body2d;
    hero->_timeHeld_fire = 0.7f;
    press("s");
    EXPECT_FLOAT_EQ(hero->_timeHeld_fire, 0);
    release("s");
    press("q");
    EXPECT_FLOAT_EQ(hero->speed, 1100);
    EXPECT_FLOAT_EQ(body2d->gravityScale, 0);
}

// No frame is run here, so the swipe against the facing has to turn the hero and stop him within
// the call, unlike the left key, whose turn waits for the next frame.
TEST_F(Controls, SwipeInTheFacingDirectionRunsAndAgainstItSkids) {
    hero->azioneSwipeDestro();  // facing right, standing: run
    EXPECT_FLOAT_EQ(hero->speed, 13);
    hero->azioneSwipeSinistro();  // against the facing while running: skid to the left
    EXPECT_TRUE(hero->haRuotato);
    EXPECT_FLOAT_EQ(hero->speed, 0);
}
