/*
 * Tests the sound helpers of zStaticUtils against a simulated game, reading the results from the
 * audio log, the sound manager's static state and the sources themselves. The fixture writes small
 * clip and template files to a temporary folder and points the content loader at it. The
 * loop-sound tests first instantiate the holder template, then collect its ControlAudioSource
 * entries into a list and pass that list to the play, stop and pitch helpers. The order matters
 * there, because each entry runs a muted warm-up for its first half second, which also stops a
 * sound started meanwhile.
 */
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "shell/ControlAudioSource.h"
#include "shell/PrelodSounFx.h"
#include "shell/Sound.h"
#include "shell/z_audio_effect.h"

#include "TempFolder.h"

using engine::AudioClip;
using engine::AudioLog;
using engine::AudioSource;
using engine::Game;
using engine::Ref;
using engine::SceneObject;
using engine::SoundManager;

namespace {

constexpr float kSoundFrame = 1 / 60.f;

// Builds a clip in memory, with no content file behind it. The name is what the audio log counts
// by, and the default 10 s outlasts the short runs, so a source does not fall silent merely
// because its clip ended.
std::shared_ptr<AudioClip> clipNamed(const std::string& name, float length = 10) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->path = name;
    c->length = length;
    return c;
}

class SoundUtils : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // The log is static, so it is emptied here for the tests that expect no entries.
        engine::Log::clear();
        dir.write("resources/snd/boom.json", R"({"type": "audioClip", "length": 2})");
        dir.write("resources/snd/loop.json", R"({"type": "audioClip", "length": 3})");
        // The hero's loop-sound holder: three looping sounds and one child that is not one.
        dir.write("resources/X-AudioLoopList.json", R"({"type": "template", "object": {
            "name": "X-AudioLoopList",
            "children": [
              {"name": "jump", "components": [
                {"class": "AudioSource", "fields": {"clip": "snd/loop", "playOnAwake": false}},
                {"class": "ControlAudioSource", "fields": {"speed": 1.2, "startVolume": 0.7}}]},
              {"name": "PreparazioneLaser", "components": [
                {"class": "AudioSource", "fields": {"clip": "snd/loop", "playOnAwake": false}},
                {"class": "ControlAudioSource", "fields": {"delay": 0.5}}]},
              {"name": "label"},
              {"name": "jump", "components": [
                {"class": "AudioSource", "fields": {"clip": "snd/loop", "playOnAwake": false}},
                {"class": "ControlAudioSource", "fields": {}}]}
            ]}})");
        // The files are written first, and the folder is set before a test asks for a clip or
        // template by its path.
        engine::Content::setDirectory(dir.path());
    }
    // The content directory is global, so it is reset rather than left pointing at this test's
    // temporary folder.
    void TearDown() override { engine::Content::setDirectory({}); }

    // The holder's copy, made as the hero makes it and past its warm-up.
    SceneObject* loopHolder() {
        // The return value is not used, because the call that creates the copy returns null; the
        // copy is looked up by its name with the (Clone) suffix instead.
        zStaticUtils::istanziaOggettoNonDuplicatoNellaScena("X-AudioLoopList", nullptr);
        // 0.6 s passes the warm-up's stop at half a second, so sounds the tests start afterwards
        // keep playing.
        game.runFor(0.6f, kSoundFrame);
        return game.find("X-AudioLoopList(Clone)");
    }
    static AudioSource* source(const Ref<ControlAudioSource>& c) { return c->getAudioSource(); }

    TempFolder dir;
    Game game;
};

}  // namespace

// ------------------------------------------------------------------ effects

TEST_F(SoundUtils, EffectsPlayOnlyWhenNamedAndRegistered) {
    SoundManager::registerEffect(clipNamed("boom"));
    zStaticUtils::playSfxWithCheck("");
    // An unknown name is ignored as quietly as an empty one: no play and no log message.
    zStaticUtils::playSfxWithCheck("never registered");
    EXPECT_TRUE(AudioLog::entries().empty());
    EXPECT_TRUE(engine::Log::entries().empty());

    SoundManager::setEffectsPitch(0.4f);
    zStaticUtils::playSfxWithCheck("boom");
    ASSERT_EQ(AudioLog::count("boom"), 1u);
    const engine::AudioLogEntry& e = *AudioLog::last();
    EXPECT_FALSE(e.loop);
    EXPECT_FLOAT_EQ(e.delay, 0);
    EXPECT_FLOAT_EQ(e.volume, 1);
    // The manager's effects pitch is applied at the moment of playing, and the position stays at
    // the origin because no object is given.
    EXPECT_FLOAT_EQ(e.pitch, 0.4f);
    EXPECT_EQ(e.position, engine::Vector3(0, 0, 0));
}

TEST_F(SoundUtils, RuntimePreloadRegistersWithoutPlaying) {
    // The registry may already hold entries, so the test compares against this count instead of
    // fixed totals.
    const std::size_t before = SoundManager::registeredCount();
    zStaticUtils::preloadSoundRuntime("", nullptr);
    EXPECT_EQ(SoundManager::registeredCount(), before);

    zStaticUtils::preloadSoundRuntime("snd/boom", nullptr);
    // The clip is registered under its own name, boom, and not under the content path snd/boom
    // used to load it.
    EXPECT_TRUE(SoundManager::isRegistered("boom"));
    zStaticUtils::preloadSoundRuntimeAndPlay("snd/missing");  // an empty entry
    // The missing clip still takes up an entry, so boom and it make two. The playing variant finds
    // nothing to play for it.
    EXPECT_EQ(SoundManager::registeredCount(), before + 2);
    EXPECT_TRUE(AudioLog::entries().empty());
}

TEST_F(SoundUtils, VolumesToZeroAndTheManager) {
    zStaticUtils::settaVolumeZero();
    EXPECT_FLOAT_EQ(SoundManager::masterVolume(), 0);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume(), 0);
    EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
    SoundManager* m = zStaticUtils::getSoundManager();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), SoundManager::kObjectName);
    // A second call returns the same manager, so callers may ask for it repeatedly without
    // creating more.
    EXPECT_EQ(zStaticUtils::getSoundManager(), m);
}

TEST_F(SoundUtils, StopSoundNeedsTheRecordAndItsSource) {
    auto* src = game.createObject("registry")->addComponent<AudioSource>();
    src->clip = clipNamed("music");
    src->play();
    Sound entry;
    zStaticUtils::stopSound(nullptr);
    Sound empty;
    // A record without a source is accepted like a null record. The sound keeps playing through
    // both calls, which shows that neither stops anything else.
    zStaticUtils::stopSound(&empty);
    EXPECT_TRUE(src->isPlaying());
    entry.source = src;
    zStaticUtils::stopSound(&entry);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(SoundUtils, DistanceSoundsOfEnemiesStop) {
    SceneObject* speaker = game.createObject("speaker");
    auto* src = speaker->addComponent<AudioSource>();
    src->clip = clipNamed("teleport");
    src->loop = true;
    src->play();
    SceneObject* enemy = game.createObject("enemy");
    z_audio_effect* effect = zStaticUtils::z_audio_effect_ADD(enemy, "teleport", 1.5f);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->objectREalPosition.get(), enemy);
    EXPECT_EQ(effect->name, "teleport");
    EXPECT_FLOAT_EQ(effect->speedSound, 1.5f);
    // The speaker has to be assigned before the next step, since the effect picks up its source
    // from it on starting.
    effect->audioGo = speaker;
    game.step(kSoundFrame);  // it takes its source when it starts

    // An object without an effect and a null entry come before the real enemy, so the helper must
    // skip both and carry on to stop its sound.
    const zStaticUtils::ObjectList enemies = {game.createObject("silent"), nullptr, enemy};
    zStaticUtils::stopSoundApi(&enemies);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NO_THROW(zStaticUtils::stopSoundApi(nullptr));
    // Adding an effect to no object gives null, so callers need to check the result before setting
    // its fields.
    EXPECT_EQ(zStaticUtils::z_audio_effect_ADD(nullptr, "x", 1), nullptr);
}

TEST_F(SoundUtils, WarmUpPlaysAMutedClipOnItsOwnSource) {
    zStaticUtils::pre_playAudioClip_zero(nullptr, nullptr);
    EXPECT_TRUE(AudioLog::entries().empty());
    zStaticUtils::pre_playAudioClip_zero(clipNamed("swing", 0.5f), nullptr);
    ASSERT_EQ(AudioLog::count("swing"), 1u);
    // The warm-up is a real play that appears in the log, only at volume 0, so counts of plays
    // include it.
    EXPECT_FLOAT_EQ(AudioLog::last()->volume, 0);
    // One second is twice the clip's length, so the temporary sound must have ended by the check
    // below.
    game.runFor(1, kSoundFrame);
    for (AudioSource* s : AudioSource::playingSources()) EXPECT_NE(s->clip->name, "swing");
}

TEST_F(SoundUtils, PreloaderOfAnObjectMutesEffectsAndReplaysLater) {
    SceneObject* shot = game.createObject("shot");
    auto* fx = shot->addComponent<PrelodSounFx>();
    fx->audioX = clipNamed("pistol1__quobenst");
    fx->isNoInStart = true;  // only the warm-up's plays are counted here
    // An object without a preloader gives null, as does a null object.
    EXPECT_EQ(zStaticUtils::getAndLoadPreloadSound(game.createObject("plain")), nullptr);
    EXPECT_EQ(zStaticUtils::getAndLoadPreloadSound(nullptr), nullptr);

    EXPECT_EQ(zStaticUtils::getAndLoadPreloadSound(shot), fx);
    // Fetching the preloader has a side effect: it mutes the manager's effects volume, which
    // affects other effects too.
    EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
    EXPECT_EQ(AudioLog::count("pistol1__quobenst"), 1u);
    // The two runs bracket the replay: there is still one play at 3.3 s and a second one by 3.5 s.
    game.runFor(3.3f, kSoundFrame);
    EXPECT_EQ(AudioLog::count("pistol1__quobenst"), 1u);
    game.runFor(0.2f, kSoundFrame);
    EXPECT_EQ(AudioLog::count("pistol1__quobenst"), 2u);
}

// -------------------------------------------------------------- loop sounds

TEST_F(SoundUtils, TheHolderIsMadeOncePerScene) {
    // Null here does not mean failure: the first call creates the copy and returns null, and only
    // a later call returns the existing object. A missing template also returns null, so the
    // result alone cannot tell the two apart.
    EXPECT_EQ(zStaticUtils::istanziaOggettoNonDuplicatoNellaScena("X-AudioLoopList", nullptr), nullptr);
    SceneObject* copy = game.find("X-AudioLoopList(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(zStaticUtils::istanziaOggettoNonDuplicatoNellaScena("X-AudioLoopList", nullptr), copy);
    int copies = 0;
    for (SceneObject* o : game.allObjects())
        if (o->name() == "X-AudioLoopList(Clone)") ++copies;
    EXPECT_EQ(copies, 1);

    EXPECT_EQ(zStaticUtils::istanziaOggettoNonDuplicatoNellaScena("no such template", nullptr), nullptr);
    EXPECT_EQ(game.find("no such template(Clone)"), nullptr);
}

TEST_F(SoundUtils, WithoutTheHolderEveryLoopOperationDoesNothing) {
    const zStaticUtils::LoopSoundList list = zStaticUtils::snd_getLaserLoopSound();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(zStaticUtils::snd_getLaserLoopSoundName("jump"), nullptr);
    // The cast gives both elements the same pointer type, which the braced list needs. The loop
    // covers an empty list and no list at all.
    for (const zStaticUtils::LoopSoundList* l : {&list, static_cast<const zStaticUtils::LoopSoundList*>(nullptr)}) {
        EXPECT_NO_THROW(zStaticUtils::snd_playLoopSoundLaserName(l, "jump", true));
        EXPECT_NO_THROW(zStaticUtils::snd_stopByName(l, "jump"));
        EXPECT_NO_THROW(zStaticUtils::snd_stopAllLoopSoundLaserName(l));
        EXPECT_NO_THROW(zStaticUtils::snd_ptichAllLoopSoundLaserName(l, true));
    }
    EXPECT_TRUE(AudioLog::entries().empty());
}

TEST_F(SoundUtils, LoopSoundsAreFoundInChildOrder) {
    SceneObject* holder = loopHolder();
    ASSERT_NE(holder, nullptr);
    const zStaticUtils::LoopSoundList list = zStaticUtils::snd_getLaserLoopSound();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->gameObject(), holder->child(0));
    EXPECT_EQ(list[1]->gameObject(), holder->child(1));
    // The child named label has no ControlAudioSource and is left out, so list positions and child
    // indexes part ways: entry 2 is child 3.
    EXPECT_EQ(list[2]->gameObject(), holder->child(3));
    // Two children are called jump, and the lookup by name returns the first.
    EXPECT_EQ(zStaticUtils::snd_getLaserLoopSoundName("jump"), list[0].get());
    EXPECT_EQ(zStaticUtils::snd_getLaserLoopSoundName("label"), nullptr);
    EXPECT_EQ(zStaticUtils::snd_getLaserLoopSoundName("Jump"), nullptr);  // exact case
}

TEST_F(SoundUtils, LoopSoundsWarmUpThenPlayAndStopByName) {
    SceneObject* holder = loopHolder();
    ASSERT_NE(holder, nullptr);
    const zStaticUtils::LoopSoundList list = zStaticUtils::snd_getLaserLoopSound();
    ASSERT_EQ(list.size(), 3u);
    // The warm-up played each at volume 0 and stopped it half a second later.
    EXPECT_EQ(AudioLog::count("loop"), 3u);
    for (const auto& c : list) {
        EXPECT_FALSE(source(c)->isPlaying());
        // The warm-up leaves the volume at 1, not at 0 and not at the entry's startVolume.
        EXPECT_FLOAT_EQ(source(c)->volume(), 1);
    }
    // The pitch comes from the entry's speed field, 1.2 in the template.
    EXPECT_FLOAT_EQ(source(list[0])->pitch, 1.2f);
    EXPECT_TRUE(source(list[0])->loop);

    zStaticUtils::snd_playLoopSoundLaserName(&list, "jump", true);
    EXPECT_TRUE(source(list[0])->isPlaying());
    // Starting by name applies the entry's startVolume of 0.7, replacing the 1 left by the
    // warm-up.
    EXPECT_FLOAT_EQ(source(list[0])->volume(), 0.7f);
    EXPECT_TRUE(source(list[2])->isPlaying());  // every entry of that name
    EXPECT_FALSE(source(list[1])->isPlaying());

    zStaticUtils::snd_stopByName(&list, "jump");
    EXPECT_FALSE(source(list[0])->isPlaying());
    EXPECT_FLOAT_EQ(source(list[0])->volume(), 0.7f);  // volume unchanged

    // Started again so that the call with false has a running sound to stop. Unlike
    // snd_stopByName, that call also puts the volume back to 1.
    zStaticUtils::snd_playLoopSoundLaserName(&list, "jump", true);
    zStaticUtils::snd_playLoopSoundLaserName(&list, "jump", false);
    EXPECT_FALSE(source(list[0])->isPlaying());
    EXPECT_FLOAT_EQ(source(list[0])->volume(), 1);

    // An entry with a delay starts after it.
    zStaticUtils::snd_playLoopSoundLaserName(&list, "PreparazioneLaser", true);
    ASSERT_NE(AudioLog::last(), nullptr);
    EXPECT_EQ(AudioLog::last()->object, "PreparazioneLaser");
    EXPECT_FLOAT_EQ(AudioLog::last()->delay, 0.5f);

    zStaticUtils::snd_playLoopSoundLaserName(&list, "jump", true);
    zStaticUtils::snd_stopAllLoopSoundLaserName(&list);
    for (const auto& c : list) EXPECT_FALSE(source(c)->isPlaying());
}

TEST_F(SoundUtils, SlowMotionPitchesEveryLoop) {
    loopHolder();
    zStaticUtils::LoopSoundList list = zStaticUtils::snd_getLaserLoopSound();
    ASSERT_EQ(list.size(), 3u);
    list.push_back(nullptr);  // a missing entry is skipped
    zStaticUtils::snd_ptichAllLoopSoundLaserName(&list, true);
    // Slow motion sets one fixed pitch and does not scale the entry's own: the first goes from 1.2
    // to 0.4, not to 0.48. The loop ends at 3 because entry 3 is the null one.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(source(list[i])->pitch, 0.4f);
    zStaticUtils::snd_ptichAllLoopSoundLaserName(&list, false);
    // Leaving slow motion gives each entry its own speed back: 1.2 for the first, and 1 for the
    // second, whose template sets none.
    EXPECT_FLOAT_EQ(source(list[0])->pitch, 1.2f);
    EXPECT_FLOAT_EQ(source(list[1])->pitch, 1);
}

TEST_F(SoundUtils, APlayWithinTheWarmUpIsStoppedByIt) {
    zStaticUtils::istanziaOggettoNonDuplicatoNellaScena("X-AudioLoopList", nullptr);
    // One frame lets the new components start, which begins the warm-up without finishing it.
    game.step(kSoundFrame);
    const zStaticUtils::LoopSoundList list = zStaticUtils::snd_getLaserLoopSound();
    ASSERT_EQ(list.size(), 3u);
    zStaticUtils::snd_playLoopSoundLaserName(&list, "jump", true);
    EXPECT_TRUE(source(list[0])->isPlaying());
    game.runFor(0.6f, kSoundFrame);
    EXPECT_FALSE(source(list[0])->isPlaying());
    // The pending warm-up stop does not notice the newer play: it ends the sound and replaces its
    // 0.7 volume with 1. Code that needs a loop to last must wait out the first half second, as
    // loopHolder does.
    EXPECT_FLOAT_EQ(source(list[0])->volume(), 1);
}
