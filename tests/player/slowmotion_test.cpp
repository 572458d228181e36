// Slow motion: the bank of seconds, its countdown at time scale 0.6, the
// kills that fill it, and what it switches while it runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/sound_manager.h"
#include "shell/ControlAudioSource.h"
#include "utils/FunctionJumpOneShot.h"

#include "HeroScene.h"

using namespace herotest;
using engine::Text;

namespace {

// Checks a slow-motion mode that is paid for from a number held in an on-screen text.
// slowMotionEffect acts as a toggle: with a usable bank it slows the game to 0.6, lowers the sound
// pitch and shows the blur object, and a countdown then takes one from the text per game second
// until it ends. Ending brings the time scale to 1.15. Tests either start a full level and step
// frames, or create a bare hero and assign its bank text by hand when only the immediate effect of
// a call matters.
class SlowMotion : public HeroScene {
protected:
    SlowMotion() { game.settings().declareTag(z_nomi::slowMotion); }

    Text* bankText(const std::string& text) {
        SceneObject* o = game.createObject("slow_text");
        o->setTag(z_nomi::slowMotion);
        Text* t = o->addComponent<Text>();
        t->text = text;
        return t;
    }
    // A level with the bank text (when given), the blur object and the hero, started.
    void startLevel(const char* bank) {
        // Made before the hero starts, so the text is already there to be found. With a null bank
        // the pointer stays null and bank() returns an empty string.
        if (bank) bank_ = bankText(bank);
        ground();
        blur = game.createObject("motion_blur");
        blur->setActive(false);
        buildHero();
        hero->motionBlur = blur;
        game.step(kFrame);
        settle();
    }
    // Frames until this much more game time has passed.
    void advanceGameTime(double seconds) {
        // Stops on the first frame at or past the target, so a call can overshoot by part of a
        // frame. Checks should therefore stay clear of exact second boundaries.
        const double target = game.time() + seconds;
        while (game.time() < target) game.step(kFrame);
    }
    std::string bank() const { return bank_ ? bank_->text : ""; }

    Text* bank_ = nullptr;
    SceneObject* blur = nullptr;
};

TEST_F(SlowMotion, AnEmptyOrUnreadableBankDoesNothing) {
    blur = game.createObject("motion_blur");
    blur->setActive(false);
    // 1.25 is neither the running scale of 0.6 nor the ending scale of 1.15, so both a start and a
    // stray stop would show up here.
    game.setTimeScale(1.25f);
    // Zero, negative, empty and non-numeric texts are all refused without starting, and the text
    // is left exactly as written: "0.0" is not tidied to "0".
    for (const char* text : {"0", "-2", "", "abc", "0.0"}) {
        SCOPED_TRACE(text);
        hero = game.createObject("Player")->addComponent<CharacterMove>();
        hero->motionBlur = blur;
        hero->text_slowMotion = bankText(text);
        hero->slowMotionEffect();
        EXPECT_FALSE(hero->isSlowMotionInAction());
        EXPECT_FLOAT_EQ(game.timeScale(), 1.25f);
        EXPECT_EQ(hero->text_slowMotion->text, text);
        EXPECT_FALSE(blur->activeSelf());
    }
}

TEST_F(SlowMotion, ABankOfThreeSpendsOneSecondPerSecondOfGameTime) {
    startLevel("3");
    hero->slowMotionEffect();
    EXPECT_TRUE(hero->isSlowMotionInAction());
    EXPECT_FLOAT_EQ(game.timeScale(), 0.6f);
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsPitch(), 0.4f);
    EXPECT_TRUE(blur->activeSelf());
    EXPECT_EQ(bank(), "3");

    // Marks sit 0.1 on either side of each second, leaving room for frame overshoot. A second is
    // charged when it ends, not when it begins: the bank still reads 3 at 0.9 and turns to 2 by
    // 1.1. The third charge reaches 0 and stops the effect, and the mark at 5.0 shows that nothing
    // goes below zero later.
    struct Mark {
        double at;  // game seconds since the start
        const char* text;
        bool running;
    };
    double elapsed = 0;
    for (const Mark& m : {Mark{0.9, "3", true}, Mark{1.1, "2", true}, Mark{1.9, "2", true}, Mark{2.1, "1", true},
                          Mark{2.9, "1", true}, Mark{3.1, "0", false}, Mark{5.0, "0", false}}) {
        SCOPED_TRACE(m.at);
        advanceGameTime(m.at - elapsed);
        elapsed = m.at;
        EXPECT_EQ(bank(), m.text);
        EXPECT_EQ(hero->isSlowMotionInAction(), m.running);
        EXPECT_FLOAT_EQ(game.timeScale(), m.running ? 0.6f : 1.15f);
    }
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsPitch(), 1);
    EXPECT_FALSE(blur->activeSelf());
}

TEST_F(SlowMotion, TheCommandAgainEndsAtOnceAndKeepsTheCurrentSecond) {
    startLevel("3");
    hero->slowMotionEffect();
    // One full second has been charged and half of the next has passed. Ending now costs nothing
    // for that half, so the bank stays at 2.
    advanceGameTime(1.5);
    EXPECT_EQ(bank(), "2");
    hero->slowMotionEffect();
    EXPECT_FALSE(hero->isSlowMotionInAction());
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);
    EXPECT_FALSE(blur->activeSelf());
    // The countdown is gone: nothing spends the bank any more.
    advanceGameTime(3);
    EXPECT_EQ(bank(), "2");
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);
}

TEST_F(SlowMotion, ReleasingKeyAStartsIt) {
    startLevel("2");
    // Holding the key down does nothing; the effect is tied to the release.
    press("a");
    EXPECT_FALSE(hero->isSlowMotionInAction());
    release("a");
    EXPECT_TRUE(hero->isSlowMotionInAction());
    EXPECT_FLOAT_EQ(game.timeScale(), 0.6f);
}

// The counter goes back to 0 at each third kill, so five kills from "0" give one second and leave
// 2 on the counter. A fractional bank loses its fraction before the addition: "2.7" becomes 2,
// then 3, not 3.7 or 4.
TEST_F(SlowMotion, EveryThirdKillAddsASecond) {
    struct Case {
        const char* start;
        int kills;
        const char* expected;
        int counter;
    };
    for (const Case& c : {Case{"0", 1, "0", 1}, Case{"0", 2, "0", 2}, Case{"0", 3, "1", 0}, Case{"0", 5, "1", 2},
                          Case{"0", 6, "2", 0}, Case{"4", 3, "5", 0}, Case{"2.7", 3, "3", 0}}) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.kills));
        hero = game.createObject("Player")->addComponent<CharacterMove>();
        hero->text_slowMotion = bankText(c.start);
        for (int i = 0; i < c.kills; ++i) hero->incraseSlow();
        EXPECT_EQ(hero->text_slowMotion->text, c.expected);
        EXPECT_EQ(hero->nemiciUccisi, c.counter);
    }
}

TEST_F(SlowMotion, WithoutABankTextKillsAndTheCommandDoNothing) {
    startLevel(nullptr);
    for (int i = 0; i < 3; ++i) hero->incraseSlow();
    // Kills made without a bank text are not counted either, so they cannot add up to a second
    // once a text appears.
    EXPECT_EQ(hero->nemiciUccisi, 0);
    const float scale = game.timeScale();
    hero->slowMotionEffect();
    EXPECT_FALSE(hero->isSlowMotionInAction());
    EXPECT_FLOAT_EQ(game.timeScale(), scale);
}

TEST_F(SlowMotion, TheCommandFindsABankTextMadeAfterLevelStart) {
    startLevel(nullptr);
    bank_ = bankText("1");
    hero->slowMotionEffect();
    // The command looks the text up itself when the hero has none, and keeps the reference.
    EXPECT_EQ(hero->text_slowMotion.get(), bank_);
    EXPECT_TRUE(hero->isSlowMotionInAction());
}

TEST_F(SlowMotion, LoopingLaserSoundsSlowDownAndComeBackToTheirOwnPitch) {
    startLevel("2");
    SceneObject* loop = game.createObject("laser_loop");
    auto* source = loop->addComponent<engine::AudioSource>();
    auto* control = loop->addComponent<ControlAudioSource>();
    // 1.3 differs from the normal effects pitch of 1, so the final check proves that a loop gets
    // its own pitch back and not the global one.
    control->speed = 1.3f;
    control->audiSource = source;
    source->pitch = 1.3f;
    hero->listaLoopLaserSound = {control};

    hero->slowMotionEffect();
    EXPECT_FLOAT_EQ(source->pitch, 0.4f);
    hero->stopSlowMotionEffect();
    EXPECT_FLOAT_EQ(source->pitch, 1.3f);
    EXPECT_FLOAT_EQ(engine::SoundManager::effectsPitch(), 1);
}

TEST_F(SlowMotion, ACountdownLeftByDeathStillEndsItAndIsNotDoubled) {
    startLevel("3");
    hero->slowMotionEffect();
    advanceGameTime(0.5);
    // Death clears the flag and leaves the countdown running.
    hero->slowOn = false;
    advanceGameTime(2.6);
    EXPECT_EQ(bank(), "0");
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);

    // A new run after death counts alone, at one second per second.
    bank_->text = "3";
    hero->slowMotionEffect();
    advanceGameTime(0.5);
    hero->slowOn = false;
    // Restarts while the earlier countdown is half a second in. Had that one survived, it would
    // charge 0.5 seconds from here and the bank would read 2 at the 0.9 check. It still reads 3
    // there and drops to 2 only after 1.1, so the new countdown replaced the old.
    hero->slowMotionEffect();
    EXPECT_TRUE(hero->isSlowMotionInAction());
    advanceGameTime(0.9);
    EXPECT_EQ(bank(), "3");
    advanceGameTime(0.2);
    EXPECT_EQ(bank(), "2");
}

// 0.5 is above zero but holds no whole second to spend. The effect is already over when the call
// returns, and the text keeps its fraction instead of dropping to 0 or below.
TEST_F(SlowMotion, ABankBelowOneSecondEndsAtOnce) {
    startLevel("0.5");
    hero->slowMotionEffect();
    EXPECT_FALSE(hero->isSlowMotionInAction());
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);
    EXPECT_FALSE(blur->activeSelf());
    EXPECT_EQ(bank(), "0.5");
}

TEST_F(SlowMotion, MotionBlurSwitchOnTheMainCamera) {
    SceneObject* cam = game.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    auto* blurEffect = cam->addComponent<engine::ImageEffect>();
    // Both effects are the same component type on one camera, so switching must touch a single
    // component and not every ImageEffect it finds.
    auto* other = cam->addComponent<engine::ImageEffect>();
    other->effect = "greyTone";
    hero = game.createObject("Player")->addComponent<CharacterMove>();
    hero->enableDisableMotionBlur(false);
    EXPECT_FALSE(blurEffect->enabled());
    EXPECT_TRUE(other->enabled());
    hero->enableDisableMotionBlur(true);
    EXPECT_TRUE(blurEffect->enabled());
}

TEST_F(SlowMotion, TheFlashPopRestartsWithTheGrowLengthOfItsDelay) {
    startLevel("1");
    FunctionJumpOneShot* pop = hero->rallentyScale.get();
    // An assert, not an expect, because the pointer is dereferenced on the next lines.
    ASSERT_NE(pop, nullptr);
    pop->costanteRimpiciolimento = 0.15f;
    pop->costanteRimpiciolimentoFase2 = 0.7f;
    for (const auto& [delay, expected] : {std::pair{0.0f, 0.15f}, std::pair{1.0f, 0.7f}}) {
        pop->dealy = delay;
        // Any value other than 1 would do: it makes the return to phase 1 visible. The delay picks
        // the length, 0.15 for a delay of 0 and 0.7 for a delay of 1.
        pop->caso = 3;
        hero->esplosioneRallenty();
        EXPECT_EQ(pop->caso, 1);
        EXPECT_FLOAT_EQ(pop->tempoDiRimpiciolimento, expected);
    }
}

TEST_F(SlowMotion, CommandsByName) {
    hero = game.createObject("Player")->addComponent<CharacterMove>();
    hero->text_slowMotion = bankText("1");
    // These methods are reached by string, so the spelling is part of the contract: renaming one
    // without its registered name would break callers that the compiler cannot check. Three calls
    // make one full kill cycle, taking the bank from 1 to 2.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(hero->callMethod("incraseSlow"));
    EXPECT_EQ(hero->text_slowMotion->text, "2");
    EXPECT_TRUE(hero->callMethod("setTextSlow", std::string("7")));
    EXPECT_EQ(hero->text_slowMotion->text, "7");
}

}  // namespace
