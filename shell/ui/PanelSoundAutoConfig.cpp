/*
 * Flips the sound and music flags of the level table and brings buttons, playback and save file in
 * line with them. The flags are strings in the shared LevelList, so the panel holds no copy and
 * reads them afresh each time. A press changes the flag first, then the buttons and the audio, and
 * saves last. The two delay_ methods apply the same flags to the sound manager without changing
 * them.
 */
#include "shell/ui/PanelSoundAutoConfig.h"

#include "engine/audio.h"
#include "engine/button.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "shell/ControlMusic.h"
#include "shell/LevelList.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/GraphicPanel.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

namespace {

// Only the exact text "true" means on; "True", an empty text or anything else counts as off.
bool soundPanelIsOn(const std::string& flag) { return flag == "true"; }

// Shows or hides the button's whole scene object, not just its ability to be pressed.
void soundPanelShow(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->object().setActive(on);
}

}  // namespace

// Only sets the buttons to match the table; no sound is started, stopped or muted here.
void PanelSoundAutoConfig::start() {
    player = zStaticUtils::getPlayer();
    const LevelList* table = LevelList::getInstance();
    showMusicButtons(soundPanelIsOn(table->musicOn));
    showSoundButtons(soundPanelIsOn(table->soundOn));
}

void PanelSoundAutoConfig::openPanel() {
    // Width scale follows height scale and depth becomes 1: (0, 1, 1) opens as (1, 1, 1).
    const engine::Vector3 scale = object().localScale();
    object().setLocalScale({scale.y, scale.y, 1});
    object().setActive(true);
}

void PanelSoundAutoConfig::closePanel() { object().setActive(false); }

void PanelSoundAutoConfig::onCLickSoundOn() {
    LevelList* table = LevelList::getInstance();
    if (soundPanelIsOn(table->soundOn)) {
        table->soundOn = "false";
        // Loops already playing need an explicit stop, since changing the flag does not touch
        // them. Nothing is restarted here when the sound comes back on.
        if (CharacterMove* hero = player.get()) hero->stopLoopSoundEnemy();
    } else {
        table->soundOn = "true";
    }
    showSoundButtons(soundPanelIsOn(table->soundOn));
    saveChange();
}

void PanelSoundAutoConfig::onCLickMusicOn() {
    LevelList* table = LevelList::getInstance();
    // The flag is flipped before the test below, so that test sees the new state: from "true" it
    // becomes "false" and the stop branch runs.
    table->musicOn = soundPanelIsOn(table->musicOn) ? "false" : "true";
    // Stays null without a hero; the flag, the buttons and the save still change, only the
    // playback call is skipped.
    ControlMusic* music = nullptr;
    if (CharacterMove* hero = player.get()) music = hero->getControlMusic();
    if (soundPanelIsOn(table->musicOn)) {
        showMusicButtons(true);
        if (music) music->startAudio();
    } else {
        showMusicButtons(false);
        if (music) music->stopImmediately();
    }
    saveChange();
}

void PanelSoundAutoConfig::saveChange() { Save_Load::getInstance()->SaveLevel(); }

// The lookup goes through the canvas and then its child, and each missing step ends without
// opening anything.
void PanelSoundAutoConfig::openPanelGraphic() {
    SceneObject* canvas = SceneObject::find("Canvas");
    SceneObject* quality = zStaticUtils::getChildFromName(canvas, "QualityGra");
    if (!quality) return;
    if (GraphicPanel* graphics = quality->getComponent<GraphicPanel>()) graphics->openPanelGraphic();
}

void PanelSoundAutoConfig::delay_isStartMusic() {
    const std::string& song = CharacterMove::nomeCaznoneCorrente;
    // An empty song name skips the resource load and leaves the clip null.
    std::shared_ptr<engine::AudioClip> clip = song.empty() ? nullptr : engine::Resources::load<engine::AudioClip>(song);
    if (soundPanelIsOn(LevelList::getInstance()->musicOn)) engine::SoundManager::playMusic(clip);
    else engine::SoundManager::stopMusic();
}

void PanelSoundAutoConfig::delay_isStartSound() {
    // Full volume or none; there is no level in between.
    engine::SoundManager::setEffectsVolume(soundPanelIsOn(LevelList::getInstance()->soundOn) ? 1.0f : 0.0f);
}

// The two buttons get opposite values, so one press area replaces the other and both are never
// shown together.
void PanelSoundAutoConfig::showSoundButtons(bool on) {
    soundPanelShow(SoundON, on);
    soundPanelShow(SoundOFF, !on);
}

void PanelSoundAutoConfig::showMusicButtons(bool on) {
    soundPanelShow(MusicON, on);
    soundPanelShow(MusicOFF, !on);
}

ENGINE_REGISTER_COMPONENT(PanelSoundAutoConfig, r) {
    r.field("SoundON", &PanelSoundAutoConfig::SoundON);
    r.field("SoundOFF", &PanelSoundAutoConfig::SoundOFF);
    r.field("MusicOFF", &PanelSoundAutoConfig::MusicOFF);
    r.field("MusicON", &PanelSoundAutoConfig::MusicON);
    r.method("openPanel", &PanelSoundAutoConfig::openPanel);
    r.method("closePanel", &PanelSoundAutoConfig::closePanel);
    r.method("onCLickSoundOn", &PanelSoundAutoConfig::onCLickSoundOn);
    r.method("onCLickMusicOn", &PanelSoundAutoConfig::onCLickMusicOn);
    r.method("saveChange", &PanelSoundAutoConfig::saveChange);
    r.method("openPanelGraphic", &PanelSoundAutoConfig::openPanelGraphic);
    r.method("delay_isStartMusic", &PanelSoundAutoConfig::delay_isStartMusic);
    r.method("delay_isStartSound", &PanelSoundAutoConfig::delay_isStartSound);
}
