// One-shot effects through the sound manager: the play at creation, the
// muted warm-up and its restore, clip registration and the switch helpers.
#include "shell/PrelodSounFx.h"

#include <gtest/gtest.h>

#include "SoundScene.h"
#include "engine/game.h"
#include "engine/sound_manager.h"
#include "shell/LevelList.h"
#include "shell/Manager.h"
#include "shell/SoundController.h"
#include "shell/SoundPreloadEnemy.h"

using engine::AudioLog;
using engine::SceneObject;
using engine::SoundManager;
using soundtest::SoundScene;

namespace {

class EffectSounds : public SoundScene {
protected:
    PrelodSounFx* effect(const std::string& clipName, bool noInStart = false) {
        auto* fx = game->createObject("shot")->addComponent<PrelodSounFx>();
        // Clip and flag are set after the component is added but before the first step, which is
        // when it starts and reads them.
        fx->audioX = engine::Resources::load<engine::AudioClip>(clipName);
        fx->isNoInStart = noInStart;
        return fx;
    }
};

}  // namespace

TEST_F(EffectSounds, CreationPlaysTheClipOnceUnlessToldNotTo) {
    PrelodSounFx* plays = effect("short");
    PrelodSounFx* silent = effect("long", true);
    game->step(kFrame);
    // ASSERT, because last() is dereferenced next and there must be an entry to read.
    ASSERT_EQ(AudioLog::count("short"), 1u);
    const engine::AudioLogEntry& e = *AudioLog::last();
    EXPECT_EQ(e.channel, "effect");
    EXPECT_FALSE(e.loop);
    EXPECT_EQ(AudioLog::count("long"), 0u);
    EXPECT_FALSE(silent->isNoInStart) << "the flag is used up";
    // The flag holds back only the automatic play; a direct call is heard.
    silent->startSound();
    plays->restartSound();
    EXPECT_EQ(AudioLog::count("long"), 1u);
    EXPECT_EQ(AudioLog::count("short"), 2u);
}

TEST_F(EffectSounds, ALateWarmUpSetsTheEffectsVolumeBackBySoundOn) {
    struct Case {
        const char* name;
        const char* soundOn;
        float volumeAfter;
    };
    for (const Case c : {Case{"sound on: back to 1", "true", 1}, Case{"sound off: stays muted", "false", 0}}) {
        SCOPED_TRACE(c.name);
        LevelList::getInstance()->soundOn = c.soundOn;
        // Both cases run in one fixture, so each starts from full volume whatever the one before
        // left behind.
        SoundManager::setEffectsVolume(1);  // the level start's restore is long past
        PrelodSounFx* boss = effect("short", true);
        run(0.1f);
        // The log keeps growing over the cases, so plays are counted from this point.
        const std::size_t before = AudioLog::count("short");
        boss->preloadSound();
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
        EXPECT_EQ(AudioLog::count("short"), before + 1) << "the muted play";
        // The warm-up lasts 3.4 s: 3.3 s is still inside it and the further 0.2 s goes past its
        // end.
        run(3.3f);
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0);
        run(0.2f);
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), c.volumeAfter);
        // The second play comes in both cases; with the sound off it is simply made at volume 0.
        EXPECT_EQ(AudioLog::count("short"), before + 2) << "the real play after the warm-up";
        // Removed at once, so that nothing of this object runs on into the next case.
        SceneObject::destroyImmediate(boss->gameObject());
    }
}

TEST_F(EffectSounds, AWarmUpAgainPutsOffTheEndOfTheFirst) {
    PrelodSounFx* fx = effect("short", true);
    run(0.1f);
    fx->preloadSound();
    run(2);
    fx->preloadSound();
    // Now at 4 s: the first warm-up would have ended at 3.4 s, but the second, begun at 2 s, moved
    // the end to 5.4 s. The next run reaches 5.5 s.
    run(2);
    EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 0) << "3.4 s from the second warm-up";
    run(1.5f);
    EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), 1);
}

TEST_F(EffectSounds, EnemyClipsAreRegisteredWithoutPlaying) {
    auto* enemy = game->createObject("enemy")->addComponent<SoundPreloadEnemy>();
    enemy->lstSnd = {engine::Resources::load<engine::AudioClip>("short"),
                     engine::Resources::load<engine::AudioClip>("long")};
    // An empty clip list has to pass through the same start without trouble.
    game->createObject("no clips")->addComponent<SoundPreloadEnemy>();
    game->step(kFrame);
    EXPECT_TRUE(SoundManager::isRegistered("short"));
    EXPECT_TRUE(SoundManager::isRegistered("long"));
    EXPECT_TRUE(AudioLog::entries().empty());
}

TEST_F(EffectSounds, TheManagerRegistersAndWarmsUpTheHitSoundMuted) {
    // The clips have to be among the resources before the manager starts and registers them.
    clip("vemtrol", 0.5f);
    clip("morte", 0.5f);
    game->createObject("Manager")->addComponent<Manager>();
    game->step(kFrame);
    EXPECT_TRUE(SoundManager::isRegistered("vemtrol"));
    EXPECT_TRUE(SoundManager::isRegistered("morte"));
    ASSERT_EQ(AudioLog::count("vemtrol"), 1u);
    EXPECT_FLOAT_EQ(AudioLog::last()->volume, 0);
    // Registered like the other clip but left out of the warm-up.
    EXPECT_EQ(AudioLog::count("morte"), 0u);
}

TEST_F(EffectSounds, TheEffectsSwitchHelpers) {
    struct Case {
        const char* name;
        const char* soundOn;
        float applied;  // delay_isStartSound
        float toggled;  // enableDisableSFX
    };
    auto* helpers = game->createObject("settings")->addComponent<SoundController>();
    for (const Case c : {Case{"sound on", "true", 1, 0}, Case{"sound off", "false", 0, 1}}) {
        SCOPED_TRACE(c.name);
        LevelList::getInstance()->soundOn = c.soundOn;
        // The previous case ends with the time scale at 0, so it is put back before the next one.
        engine::Time::setTimeScale(1);
        helpers->isStartSfx();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.15f);
        // The volume is applied by a delayed step, which this run lets through; the same step then
        // stops the time.
        run(0.1f);
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), c.applied);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the settings panel holds the game";
        helpers->enableDisableSFX();
        // The toggle flips the volume now in force, 1 to 0 or 0 to 1, and leaves the stored
        // setting alone.
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), c.toggled);
        EXPECT_EQ(LevelList::getInstance()->soundOn, c.soundOn) << "the switch itself is not changed";
    }
}
