/*
 * Checks playback without listening to it: sources keep their own time, volume and pitch, and
 * AudioLog records what was started. Some tests go through SoundManager, which plays effects and
 * music on sources of its own, and others drive an AudioSource directly. Time moves only when the
 * Game runs frames, so positions can be worked out from frames times pitch, less any delay. The
 * log keeps the values from the moment of playing, while a source shows what later settings made
 * of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"

using namespace engine;

namespace {

// At 1000 samples a second, the sample position is the time in milliseconds, so 0.3 s reads as
// 300.
std::shared_ptr<AudioClip> audioClip(const std::string& name, float length = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->length = length;
    c->frequency = 1000;
    return c;
}

// Only the text log is cleared here. The tests compare exact AudioLog and registry sizes, so they
// count on both being empty when a new Game starts.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    Game game;
};

TEST_F(AudioTest, TheSoundManagerLogsWhatPlaysWithItsVolumeAndPitch) {
    SoundManager::registerEffects({audioClip("104398__plimoraz__flak-exp"), audioClip("vemtrol")});
    SoundManager::setEffectsVolume(0.5f);
    // Used by effects that name no pitch of their own: the first plays at 0.4, while the second
    // keeps the 1.2 it was given.
    SoundManager::setEffectsPitch(0.4f);  // slow motion

    AudioSource* flak = SoundManager::playEffect("104398__plimoraz__flak-exp");
    ASSERT_NE(flak, nullptr);
    // Comes after the entry was written, so the log still shows 0.5, while the source itself drops
    // to 0.5 * 0.5 = 0.25.
    flak->setVolume(0.5f);  // callers may turn the returned source down
    SoundManager::playEffect("vemtrol", true, 0.25f, 0.8f, 1.2f, {3, 4, 0});

    const auto& log = AudioLog::entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "104398__plimoraz__flak-exp");
    EXPECT_EQ(log[0].channel, "effect");
    EXPECT_FLOAT_EQ(log[0].volume, 1);  // the default: the effects setting
    EXPECT_FLOAT_EQ(log[0].effectiveVolume, 0.5f);
    EXPECT_FLOAT_EQ(log[0].pitch, 0.4f);
    EXPECT_FALSE(log[0].loop);
    EXPECT_EQ(log[1].clip, "vemtrol");
    EXPECT_FLOAT_EQ(log[1].volume, 0.8f);
    // The effect's own 0.8 times the effects volume of 0.5.
    EXPECT_FLOAT_EQ(log[1].effectiveVolume, 0.4f);
    EXPECT_FLOAT_EQ(log[1].pitch, 1.2f);
    EXPECT_TRUE(log[1].loop);
    EXPECT_FLOAT_EQ(log[1].delay, 0.25f);
    EXPECT_EQ(log[1].position, (Vector3{3, 4, 0}));
    EXPECT_FLOAT_EQ(flak->effectiveVolume(), 0.25f);
    EXPECT_EQ(AudioLog::count("vemtrol"), 1u);
}

TEST_F(AudioTest, OnlyRegisteredEffectsPlayByName) {
    EXPECT_EQ(SoundManager::playEffect("jump"), nullptr);
    EXPECT_TRUE(Log::contains("jump", LogLevel::Warning));
    EXPECT_TRUE(AudioLog::entries().empty());
    SoundManager::registerEffect(nullptr);  // a missing clip leaves an empty entry
    SoundManager::registerEffect(audioClip("jump", 1));
    SoundManager::registerEffect(audioClip("jump", 2));  // replaces the first
    // The empty entry and a single "jump" make two, because registering the same name again
    // replaces the clip.
    EXPECT_EQ(SoundManager::registeredCount(), 2u);
    EXPECT_FLOAT_EQ(SoundManager::registeredEffect("jump")->length, 2);
    EXPECT_NE(SoundManager::playEffect("jump"), nullptr);
    EXPECT_EQ(SoundManager::playEffect(std::shared_ptr<AudioClip>{}), nullptr);
    // Any clip plays as an effect, registered or not.
    EXPECT_NE(SoundManager::playEffect(audioClip("tamburo_jump")), nullptr);
    // Calls that returned null left no entry; only "jump" and "tamburo_jump" are listed.
    EXPECT_EQ(AudioLog::entries().size(), 2u);
}

// Settings reach sources that are already playing. The effective volume is the product of the
// source's own, the master and the effects volume: 1 * 0.5 * 0.4 = 0.2. A master volume of 3 is
// held to 1.
TEST_F(AudioTest, VolumesAndPitchApplyToWhatIsPlaying) {
    auto* a = SoundManager::playEffect(audioClip("a", 10), true);
    auto* b = SoundManager::playEffect(audioClip("b", 10));
    EXPECT_NE(a, b);
    SoundManager::setMasterVolume(0.5f);
    SoundManager::setEffectsVolume(0.4f);
    EXPECT_FLOAT_EQ(a->effectiveVolume(), 0.2f);
    SoundManager::setEffectsPitch(0.4f);
    EXPECT_FLOAT_EQ(a->pitch, 0.4f);
    EXPECT_FLOAT_EQ(b->pitch, 0.4f);
    SoundManager::setEffectsPitch(1);
    EXPECT_FLOAT_EQ(b->pitch, 1);
    SoundManager::setMasterVolume(3);
    EXPECT_FLOAT_EQ(SoundManager::masterVolume(), 1);

    EXPECT_EQ(AudioSource::playingSources().size(), 2u);
    SoundManager::stopAllEffects();
    EXPECT_TRUE(SoundManager::playingEffects().empty());
    EXPECT_TRUE(AudioSource::playingSources().empty());
    // Finished sources are used again.
    EXPECT_EQ(SoundManager::playEffect(audioClip("c")), a);
}

TEST_F(AudioTest, ANewMusicTrackStopsTheOld) {
    auto quodar = audioClip("quodar1", 60), intro = audioClip("musica_fumetto", 60);
    SoundManager::playEffect(audioClip("shot", 5));
    SoundManager::playMusic(quodar, true);
    AudioSource* music = SoundManager::musicSource();
    EXPECT_TRUE(music->isPlaying());
    // Moves the first track on by a second, so that the time near 0 below shows the new one
    // starting from its beginning.
    game.runFor(1, 0.1f);
    SoundManager::setMusicVolume(0.3f);
    SoundManager::playMusic(intro);
    EXPECT_EQ(music->clip, intro);
    EXPECT_NEAR(music->time(), 0, 1e-6);
    EXPECT_FLOAT_EQ(music->effectiveVolume(), 0.3f);
    SoundManager::stopAllEffects();
    EXPECT_TRUE(music->isPlaying());  // effects only
    SoundManager::playMusic(nullptr);  // no clip: only stops
    EXPECT_FALSE(music->isPlaying());
    // The shot and the two tracks; playing a null clip stops the music without adding an entry.
    ASSERT_EQ(AudioLog::entries().size(), 3u);
    EXPECT_EQ(AudioLog::entries()[1].channel, "music");
    EXPECT_EQ(AudioLog::last()->clip, "musica_fumetto");
    SoundManager::playMusic(quodar);
    SoundManager::stopMusic();
    EXPECT_FALSE(music->isPlaying());
}

// The manager's object lives in the persistent scene, apart from those that a scene load replaces.
// An effect is played first, so that the manager is in use when its object is looked up.
TEST_F(AudioTest, TheManagerIsKeptAcrossSceneLoads) {
    SoundManager::playEffect(audioClip("x"));
    SceneObject* holder = SceneObject::find(SoundManager::kObjectName);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sceneId(), Game::kPersistentScene);
    EXPECT_EQ(SoundManager::instance()->gameObject(), holder);
}

TEST_F(AudioTest, SourcesRunOnRealTime) {
    SceneObject* o = game.createObject("MusicaCorrente");
    auto* s = o->addComponent<AudioSource>();
    s->clip = audioClip("loop", 1);
    // The source was added to an active object, so its chance to play on enable passed before it
    // had a clip; play has to be called.
    EXPECT_FALSE(s->isPlaying());  // no clip when it was enabled
    game.setTimeScale(0);
    s->play();
    game.runFrames(3, 0.1f);
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);  // the time scale does not stop sound
    EXPECT_EQ(s->timeSamples(), 300);
    s->pause();
    game.runFrames(3, 0.1f);
    EXPECT_TRUE(s->isPaused());
    EXPECT_FALSE(s->isPlaying());
    s->play();  // resumes where it stopped
    EXPECT_NEAR(s->time(), 0.3f, 1e-5f);
    // 0.3 s plus 0.8 s runs past the 1 s clip, so the source stops and its time goes back to 0.
    game.runFrames(8, 0.1f);  // plays through: stops at its end
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->loop = true;
    s->pitch = 2;
    s->play();
    // Six frames at pitch 2 cover 1.2 s of the clip, which wraps to 0.2 in the second lap.
    game.runFrames(6, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    // The serial grows with a new start, which lets a reader notice a restart even though the
    // source was playing before and after it.
    auto serial = s->playSerial();
    s->play();  // playing: starts again
    EXPECT_GT(s->playSerial(), serial);
    EXPECT_EQ(s->time(), 0);
    s->setVolume(-1);
    EXPECT_EQ(s->volume(), 0);
    ASSERT_FALSE(AudioLog::entries().empty());
    EXPECT_EQ(AudioLog::last()->channel, "source");
    EXPECT_EQ(AudioLog::last()->object, "MusicaCorrente");
}

TEST_F(AudioTest, DelayedPlayAndPlayOnEnable) {
    SceneObject* o = game.createObject("delayed");
    // Switched off while it is set up, so that the clip is in place when the source is enabled.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    s->clip = audioClip("warmup", 1);
    o->setActive(true);  // plays on enable
    EXPECT_TRUE(s->isPlaying());
    o->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    s->playDelayed(0.25f);
    // 0.2 s is still within the delay of 0.25: the source already counts as playing but stands at
    // 0. The third frame leaves 0.05 s for the clip.
    game.runFrames(2, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    game.runFrames(1, 0.1f);
    EXPECT_NEAR(s->time(), 0.05f, 1e-4f);
}

// What a mixer reads besides the playback: the delay still to run, and
// whether a stop came from the clip's end (its last moments may still sound)
// or from a call (silence at once).
TEST_F(AudioTest, ASourceTellsItsDelayAndHowItStopped) {
    auto* s = game.createObject("effect")->addComponent<AudioSource>();
    s->clip = audioClip("shot", 0.25f);
    s->playDelayed(0.15f);
    EXPECT_TRUE(s->isWaiting());
    game.runFrames(1, 0.1f);
    EXPECT_TRUE(s->isWaiting());
    // 0.2 s have passed, so the delay of 0.15 is over and the clip is 0.05 s in.
    game.runFrames(1, 0.1f);
    EXPECT_FALSE(s->isWaiting());
    EXPECT_FALSE(s->reachedEnd());
    game.runFrames(3, 0.1f);  // 0.05 s in after the delay; 0.3 s more runs past its end
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->reachedEnd());
    s->play();
    EXPECT_FALSE(s->reachedEnd());  // a new start forgets it
    s->stop();
    EXPECT_FALSE(s->reachedEnd());
    s->loop = true;
    s->play();
    // Half a second is two full laps of the 0.25 s clip, and passing the end in a loop does not
    // count as reaching it.
    game.runFrames(5, 0.1f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->reachedEnd());  // a loop has no end

    // A copy takes how it is placed in the mix.
    s->spatialBlend = 1;
    SceneObject* copy = SceneObject::instantiate(*s->gameObject());
    EXPECT_EQ(copy->getComponent<AudioSource>()->spatialBlend, 1);
}

}  // namespace
