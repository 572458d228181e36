// Pause and resume, the end-of-level pose, and the level's music and sound
// volumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/content.h"
#include "engine/resources.h"
#include "engine/sound_manager.h"
#include "shell/ControlMusic.h"
#include "shell/ui/OnPausePanelAutoconfig.h"

#include "HeroScene.h"
#include "TempFolder.h"

using namespace herotest;
using engine::AudioSource;
using engine::Image;
using engine::SoundManager;

namespace {

// Gives each test its own temporary resource folder, filled in the constructor so that sprites and
// clips load from it by name. A test that wants the panel calls pausePanel() before startHero(),
// because the hero picks the panel up during start-up; without that call his onPauseAutoconfig
// stays empty.
class Pause : public HeroScene {
protected:
    Pause() {
        for (const char* s : {"button_play", "button_pause"})
            content.write(std::string("resources/") + s + ".json",
                          R"({"type": "sprite", "file": "x.png", "width": 4, "height": 4})");
        for (const char* clip : {"end_level_x_snd", "music_level"})
            content.write(std::string("resources/") + clip + ".json", R"({"type": "audioClip", "length": 30})");
        engine::Content::setDirectory(content.path());
    }
    // The content directory is a process-wide setting, so it is cleared for the next test. A
    // destructor's body runs before the members are destroyed, so the setting is dropped while the
    // TempFolder it names still exists.
    ~Pause() override { engine::Content::setDirectory({}); }

    // The pause panel "OnPauseGame" with its resume button, scaled flat as
    // the canvas leaves it.
    void pausePanel() {
        panel = game.createObject("OnPauseGame");
        // The z scale starts at 0 so that the pause has something to correct: it must set z to 1
        // and leave x and y at 0.8.
        panel->setLocalScale({0.8f, 0.8f, 0});
        panelControl = panel->addComponent<OnPausePanelAutoconfig>();
        resumeButton = game.createObject("btn_on_resume", panel)->addComponent<engine::Button>();
    }
    void startHero() {
        ground();
        buildHero();
        pauseButton = game.createObject("btn_pause")->addComponent<Image>();
        hero->btn_pause = pauseButton;
        game.step(kFrame);
    }
    // Gives an empty string while no sprite is set, so a missing picture shows up as a failed
    // comparison instead of a null dereference.
    std::string pauseButtonPicture() const { return pauseButton->sprite ? pauseButton->sprite->path : ""; }

    TempFolder content;
    SceneObject* panel = nullptr;
    OnPausePanelAutoconfig* panelControl = nullptr;
    engine::Button* resumeButton = nullptr;
    Image* pauseButton = nullptr;
};

}  // namespace

TEST_F(Pause, StartUpKeepsThePausePanelHidden) {
    pausePanel();
    startHero();
    EXPECT_EQ(hero->onPauseAutoconfig.get(), panelControl);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Pause, PauseFreezesTheGameAndTheResumeButtonRunsItAtOnePointOneFive) {
    pausePanel();
    startHero();
    ASSERT_FLOAT_EQ(game.timeScale(), 1.25f);
    hero->callMethod("actviePanelOnPause");
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    EXPECT_EQ(pauseButtonPicture(), "button_play");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->localScale(), (Vector3{0.8f, 0.8f, 1}));
    // A frame passes with the game paused, to show that the per-frame code does not set the time
    // scale running again.
    game.step(kFrame);
    EXPECT_FLOAT_EQ(game.timeScale(), 0);

    resumeButton->click();
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);
    EXPECT_EQ(pauseButtonPicture(), "button_pause");
    EXPECT_FALSE(panel->activeSelf());

    // A second pause wires the button no second time: one resume per click.
    hero->actviePanelOnPause();
    EXPECT_EQ(resumeButton->listenerCount(), 1u);
}

TEST_F(Pause, ResumeRunsAtOnePointOneFiveWhateverTheSpeedBefore) {
    pausePanel();
    startHero();
    // The list holds the start-up speed, a paused game, a slow one and a faster one. They must end
    // at 1.15 alike: the resume sets a fixed speed and does not bring back the one from before the
    // pause.
    for (float before : {1.25f, 0.0f, 0.64f, 1.5f}) {
        game.setTimeScale(before);
        hero->callMethod("onResume");
        EXPECT_FLOAT_EQ(game.timeScale(), 1.15f) << before;
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(Pause, PauseUnderAnOpenRestartPanelDoesNothing) {
    pausePanel();
    startHero();
    hero->isOpenPanel = true;
    // The time scale is already 0, as an accepted pause would leave it, so what tells a refused
    // pause from an accepted one is the unchanged picture and the hidden panel.
    game.setTimeScale(0);
    const auto pictureBefore = pauseButton->sprite;
    hero->actviePanelOnPause();
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    EXPECT_EQ(pauseButton->sprite, pictureBefore);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Pause, ALevelWithoutPausePanelStillPauses) {
    startHero();
    ASSERT_FALSE(hero->onPauseAutoconfig);
    hero->actviePanelOnPause();
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    EXPECT_EQ(pauseButtonPicture(), "button_play");
    hero->onResume();
    EXPECT_FLOAT_EQ(game.timeScale(), 1.15f);
}

TEST_F(Pause, EndLevelWaitsForTheHeroToStandStillAndSoundsOnce) {
    SceneObject* left = game.createObject("LeftArrowX");
    SceneObject* right = game.createObject("RightArrowX");
    startHero();
    engine::AudioLog::clear();

    // At speed 7 the call must return with nothing changed, so endLevel() can be called again
    // until the hero stands still.
    hero->speed = 7;
    hero->callMethod("endLevel");
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(hero->disableInput);
    EXPECT_EQ(engine::AudioLog::count("end_level_x_snd"), 0u);

    hero->speed = 0;
    hero->endLevel();
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    EXPECT_TRUE(hero->disableInput);
    EXPECT_TRUE(hero->animatorWalk->getCurrentAnimatorStateInfo(0).isName("jump_lumb"));
    EXPECT_TRUE(hero->isSoundInPlayFinish);
    EXPECT_EQ(engine::AudioLog::count("end_level_x_snd"), 1u);

    // Taking the pose again plays no second end sound.
    hero->disableInput = false;
    // endLevel() does nothing while input is off, so input was switched on again first. The count
    // staying at 1 therefore comes from the remembered end sound and not from that early exit.
    hero->endLevel();
    EXPECT_TRUE(hero->disableInput);
    EXPECT_EQ(engine::AudioLog::count("end_level_x_snd"), 1u);
}

TEST_F(Pause, EndLevelWithInputOffDoesNothing) {
    SceneObject* left = game.createObject("LeftArrowX");
    startHero();
    engine::AudioLog::clear();
    hero->speed = 0;
    // The speed is 0, so the input flag is the one condition left that can hold the pose back.
    hero->disableInput = true;
    hero->endLevel();
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(hero->isSoundInPlayFinish);
    EXPECT_EQ(engine::AudioLog::count("end_level_x_snd"), 0u);
}

TEST_F(Pause, VolumesFollowTheSoundSwitch) {
    startHero();
    const struct {
        const char* soundOn;
        float restored;
    } cases[] = {{"true", 1}, {"false", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.soundOn);
        LevelList::getInstance()->soundOn = c.soundOn;
        // The weapon preparation mutes the effects first.
        SoundManager::setMasterVolume(0);
        SoundManager::setEffectsVolume(0);
        hero->callMethod("restartSound");
        EXPECT_FLOAT_EQ(SoundManager::masterVolume(), c.restored);
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), c.restored);

        // 0.5 is neither of the restored values, so isStartSfx() has to write the volume in both
        // cases; starting from 0 would prove nothing with the switch off.
        SoundManager::setEffectsVolume(0.5f);
        hero->callMethod("isStartSfx");
        EXPECT_FLOAT_EQ(SoundManager::effectsVolume(), c.restored);
    }
}

TEST_F(Pause, LevelMusicPlaysQuietlyOnlyWithTheMusicSwitchOn) {
    const struct {
        const char* musicOn;
        bool playing;
    } cases[] = {{"true", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.musicOn);
        // Each case gets its own game, so the source and the music control of the first case
        // cannot be found by the second.
        engine::Game local;
        LevelList::getInstance()->musicOn = c.musicOn;
        auto* source = local.createObject("MusicaCorrente")->addComponent<AudioSource>();
        // The source is started by hand below, so it is already playing when the first frame runs;
        // with the switch off, the silence has to come from the start-up stopping it.
        source->playOnAwake = false;
        source->clip = engine::Resources::load<engine::AudioClip>("music_level");
        source->play();
        SceneObject* holder = local.createObject("control_music");
        auto* music = holder->addComponent<ControlMusic>();
        auto* controller = local.createObject("Player")->addComponent<CharacterMove>();
        local.step(kFrame);
        EXPECT_EQ(controller->getControlMusic(), music);
        EXPECT_EQ(music->audioData.get(), source);
        EXPECT_EQ(source->isPlaying(), c.playing);
        if (c.playing) {
            EXPECT_FLOAT_EQ(source->volume(), 0.2f);
        }
    }
}

TEST_F(Pause, MusicWithoutItsSourceDoesNothing) {
    auto* music = game.createObject("control_music")->addComponent<ControlMusic>();
    EXPECT_NO_THROW(music->startAudio());
    EXPECT_FALSE(music->audioData);
}

TEST_F(Pause, StartUpEndsWithTheMusicChannelSilent) {
    for (const char* musicOn : {"true", "false"}) {
        SCOPED_TRACE(musicOn);
        LevelList::getInstance()->musicOn = musicOn;
        SoundManager::playMusic(engine::Resources::load<engine::AudioClip>("music_level"));
        ASSERT_TRUE(SoundManager::musicSource()->isPlaying());
        CharacterMove::nomeCaznoneCorrente = "";
        hero = game.createObject("Player")->addComponent<CharacterMove>();
        hero->isStartMusic();
        EXPECT_FALSE(hero->musica);
        // The channel may have no source at all after start-up, which counts as silent too, hence
        // the null test before isPlaying().
        EXPECT_FALSE(SoundManager::musicSource() && SoundManager::musicSource()->isPlaying());
    }
    EXPECT_EQ(hero->recuperaCanzoneCorrelativaAlQuadro(), "quodar1");
}

TEST_F(Pause, LevelEndHidesTheHeroAndTheSoundPanelOpensOnRequest) {
    SceneObject* soundPanel = game.createObject("PanelSound");
    soundPanel->setActive(false);
    startHero();
    hero->panelSound = soundPanel;
    const Vector3 bodyAt = body->position();
    hero->callMethod("playerInvisible");
    EXPECT_FALSE(shadow->activeSelf());
    // The body is not switched off like the shadow but moved 250 units along z.
    EXPECT_EQ(body->position(), (bodyAt + Vector3{0, 0, 250}));

    hero->callMethod("openPanelSound");
    EXPECT_TRUE(soundPanel->activeSelf());
}
