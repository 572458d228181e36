// Looping sources: the positional loop that follows the hero's horizontal
// distance and the hero's loop sounds with their warm-up.
#include "shell/z_audio_effect.h"

#include <gtest/gtest.h>

#include "SoundScene.h"
#include "engine/game.h"
#include "player/CharacterMove.h"
#include "shell/ControlAudioSource.h"
#include "shell/LevelList.h"

using engine::AudioSource;
using engine::SceneObject;
using soundtest::SoundScene;

namespace {

// Covers two kinds of looping sound. z_audio_effect sets its volume from the hero's horizontal
// distance, and ControlAudioSource plays its source muted for a short warm-up before normal use.
// Some tests call settaVolumeAudio() directly to check the numbers, others create a hero and let
// the steps drive the loop. The sound switch is the text in LevelList's soundOn, shared by the
// loops, and a change to it shows at the next step.
class LoopSounds : public SoundScene {
protected:
    // A positional loop at x on an object of its own, its sound on a child.
    z_audio_effect* positional(const std::string& name, float x) {
        AudioSource* s = loopingSource(name + " speaker", x);
        SceneObject* where = s->gameObject();
        auto* effect = where->addComponent<z_audio_effect>();
        effect->audioGo = where;
        effect->objectREalPosition = where;
        // This is the pitch a loop in range is expected to take. At distance 0 the pitch is left
        // as it was.
        effect->speedSound = 1.5f;
        return effect;
    }
    static AudioSource* sourceOf(z_audio_effect* e) { return e->audioGo->getComponent<AudioSource>(); }
    // "Player" with the hero's controller (nothing else of the hero is needed here).
    SceneObject* hero(float x) {
        SceneObject* o = game->createObject("Player");
        o->setPosition({x, 0, 0});
        o->addComponent<CharacterMove>();
        return o;
    }
};

}  // namespace

// The volume is 1 - distance / 34, so 17 units on either side give 0.5 and 34 units give 0. Beyond
// 34 the source is stopped, and its volume and pitch stay untouched.
TEST_F(LoopSounds, VolumeFallsOverThirtyFourUnitsOfHorizontalDistance) {
    struct Case {
        const char* name;
        float heroX;
        bool playingBefore;
        bool playingAfter;
        float volume;
        float pitch;
    };
    // The sound sits at x = 0; its source starts each row at volume 0.3, pitch 1.
    for (const Case c : {Case{"at the sound: volume 1, pitch left", 0, true, true, 1, 1},
                         Case{"at the sound, stopped: stays stopped", 0, false, false, 1, 1},
                         Case{"17 units: half", 17, true, true, 0.5f, 1.5f},
                         Case{"17 units to the left: half", -17, true, true, 0.5f, 1.5f},
                         Case{"17 units, stopped: starts", 17, false, true, 0.5f, 1.5f},
                         Case{"34 units: silent, still playing", 34, true, true, 0, 1.5f},
                         Case{"34.01 units: stopped", 34.01f, true, false, 0.3f, 1}}) {
        SCOPED_TRACE(c.name);
        z_audio_effect* effect = positional(c.name, 0);
        // One frame lets the effect start up before the source is given its known state. No step
        // runs between that and the checks, so only the direct call can change the result.
        run(kFrame);
        AudioSource* s = sourceOf(effect);
        // 0.3 matches none of the in-range results, so finding it again at 34.01 units proves the
        // volume was not written.
        s->setVolume(0.3f);
        s->pitch = 1;
        if (c.playingBefore) s->play();
        effect->settaVolumeAudio(c.heroX);
        EXPECT_EQ(s->isPlaying(), c.playingAfter);
        EXPECT_NEAR(s->volume(), c.volume, 1e-5f);
        EXPECT_FLOAT_EQ(s->pitch, c.pitch);
        // The effect is removed at once so that it takes no part in the next row's step.
        SceneObject::destroyImmediate(effect->gameObject());
    }
}

TEST_F(LoopSounds, TheVolumeIsSetOnlyWhenTheDistanceMoved) {
    z_audio_effect* effect = positional("crystal", 0);
    run(kFrame);
    AudioSource* s = sourceOf(effect);
    effect->settaVolumeAudio(17);
    s->setVolume(0.9f);  // someone else's change survives an unchanged distance
    effect->settaVolumeAudio(17);
    EXPECT_FLOAT_EQ(s->volume(), 0.9f);
    effect->settaVolumeAudio(-17);
    EXPECT_FLOAT_EQ(s->volume(), 0.9f) << "the same distance on the other side";
    // 6.8 units is a new distance, so the volume is written again: 1 - 6.8 / 34 = 0.8.
    effect->settaVolumeAudio(6.8f);
    EXPECT_NEAR(s->volume(), 0.8f, 1e-5f);
}

TEST_F(LoopSounds, SoundOffStopsEveryPositionalLoopAtTheNextStepAndOnRestartsThoseInRange) {
    hero(0);
    z_audio_effect* near = positional("near", 10);
    z_audio_effect* farther = positional("far", 50);
    run(0.1f);
    ASSERT_TRUE(sourceOf(near)->isPlaying());
    // With the hero at 0 and the sound at 10, the volume is 1 - 10 / 34, about 0.71. The other
    // loop, at 50, is beyond the 34 units and stays stopped.
    EXPECT_NEAR(sourceOf(near)->volume(), 1 - 10 / 34.f, 1e-4f);
    EXPECT_FALSE(sourceOf(farther)->isPlaying());
    sourceOf(farther)->play();  // out of range, but playing when the switch goes off

    LevelList::getInstance()->soundOn = "false";
    EXPECT_TRUE(sourceOf(near)->isPlaying());
    game->step(0.02f);
    EXPECT_FALSE(sourceOf(near)->isPlaying());
    EXPECT_FALSE(sourceOf(farther)->isPlaying());
    // The near loop is still in range during this half second, so it would start again if the
    // distance control ignored the switch.
    run(0.5f);
    EXPECT_FALSE(sourceOf(near)->isPlaying());

    LevelList::getInstance()->soundOn = "true";
    game->step(0.02f);
    EXPECT_TRUE(sourceOf(near)->isPlaying());
    // Being stopped by the switch does not earn a restart. This loop was playing when the sound
    // went off, but at 50 units it is out of range.
    EXPECT_FALSE(sourceOf(farther)->isPlaying());
}

TEST_F(LoopSounds, WithoutAHeroOrAfterTheFinalStopTheLoopIsSilent) {
    z_audio_effect* alone = positional("alone", 0);
    run(kFrame);
    sourceOf(alone)->play();
    run(0.1f);
    EXPECT_FALSE(sourceOf(alone)->isPlaying()) << "no hero: stopped";

    hero(5);
    // The loop was stopped for want of a hero. It is started again only now that one stands 5
    // units away, well in range.
    alone->startEsterno();
    run(0.1f);
    ASSERT_TRUE(sourceOf(alone)->isPlaying());
    // The stop takes effect at once, without a step. The hero remains in range, so the later check
    // also shows that the per-step control no longer restarts the source.
    alone->stopDefinitivo();
    EXPECT_FALSE(alone->isAudioActive);
    EXPECT_FALSE(sourceOf(alone)->isPlaying());
    run(0.1f);
    EXPECT_FALSE(sourceOf(alone)->isPlaying()) << "the per-step control is off";
}

TEST_F(LoopSounds, APlayWithinHalfASecondOfCreationIsStoppedByTheWarmUp) {
    AudioSource* s = loopingSource("PreparazioneLaser");
    auto* loop = s->gameObject()->addComponent<ControlAudioSource>();
    // Set before the first step, yet the warm-up still plays at volume 0; the value is first heard
    // when playAudio() is called.
    loop->startVolume = 0.7f;
    game->step(kFrame);
    EXPECT_TRUE(s->isPlaying()) << "the muted warm-up";
    EXPECT_FLOAT_EQ(s->volume(), 0);

    run(0.2f);
    loop->playAudio();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    // 0.2 s and 0.4 s together pass the half-second mark. The end of the warm-up stops the source
    // even though playAudio() started it meanwhile, and leaves the volume at 1 rather than
    // startVolume.
    run(0.4f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->volume(), 1);

    loop->playAudio();
    run(1);
    EXPECT_TRUE(s->isPlaying()) << "after the warm-up a play lasts";
}
