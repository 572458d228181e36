// The level music on "control_music": the music switch and the fade out on
// game time.
#include "shell/ControlMusic.h"

#include <gtest/gtest.h>

#include "SoundScene.h"
#include "engine/game.h"
#include "shell/LevelList.h"

using engine::AudioSource;
using soundtest::SoundScene;

namespace {

// Builds the pair that the music tests need: a source on "MusicaCorrente" and the ControlMusic
// that has to find it by that name. The field audioData is left unset on purpose, so that
// startAudio() must do the lookup.
class Music : public SoundScene {
protected:
    Music() {
        source = loopingSource("MusicaCorrente");
        source->clip = engine::Resources::load<engine::AudioClip>("music");
        music = game->createObject("control_music")->addComponent<ControlMusic>();
    }
    AudioSource* source = nullptr;
    ControlMusic* music = nullptr;
};

}  // namespace

TEST_F(Music, StartAudioFollowsTheMusicSwitch) {
    struct Case {
        const char* name;
        const char* musicOn;
        bool playingBefore;
        bool playingAfter;
        float volumeAfter;
    };
    // The switch is the text "true" or "false", not a bool. When it is off the volume must stay at
    // the 1 set below, since startAudio() then only stops the source.
    for (const Case c : {Case{"on: plays at 0.2", "true", false, true, 0.2f},
                         Case{"on while playing: goes on at 0.2", "true", true, true, 0.2f},
                         Case{"off: stops a playing source", "false", true, false, 1},
                         Case{"off while stopped: stays stopped", "false", false, false, 1}}) {
        SCOPED_TRACE(c.name);
        // All cases share one source, so it is stopped and set to full volume first; a volume of
        // 0.2 can then only come from startAudio().
        source->stop();
        source->setVolume(1);
        if (c.playingBefore) source->play();
        LevelList::getInstance()->musicOn = c.musicOn;
        music->startAudio();
        EXPECT_EQ(source->isPlaying(), c.playingAfter);
        EXPECT_FLOAT_EQ(source->volume(), c.volumeAfter);
        EXPECT_EQ(music->audioData.get(), source) << "found on \"MusicaCorrente\"";
    }
}

TEST_F(Music, WithoutMusicaCorrenteNothingHappens) {
    engine::SceneObject::destroyImmediate(source->gameObject());
    EXPECT_NO_THROW(music->startAudio());
    EXPECT_NO_THROW(music->stopImmediately());
    EXPECT_NO_THROW(music->stopAudioFade());
    // Runs a little game time after the calls, so a fade that had started without a source would
    // show itself here.
    run(0.1f);
}

TEST_F(Music, AFadeHoldsAtTimeScaleZeroAndEndsWithTheVolumeBack) {
    music->startAudio();
    engine::Time::setTimeScale(0);
    music->stopAudioFade();
    // Three seconds is longer than the whole fade, so the source would have stopped by now if the
    // fade ran on real time.
    run(3);
    EXPECT_TRUE(source->isPlaying()) << "paused game: the fade waits";
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    engine::Time::setTimeScale(1);
    run(1);
    EXPECT_TRUE(source->isPlaying());
    // The fade takes about two seconds, so after one second the volume is halfway from 0.2 to 0.
    // At 2.1 s it is over: the source stops and gets its 0.2 back.
    EXPECT_NEAR(source->volume(), 0.1f, 0.01f);
    run(1.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.2f) << "the next start plays at its old volume";
}

TEST_F(Music, StopImmediately) {
    music->startAudio();
    music->stopImmediately();
    // No frame runs between the call and this check, so the stop must happen inside the call.
    EXPECT_FALSE(source->isPlaying());
}
