// Pause and resume, the end-of-level pose, and the level's music and sound
// volumes.
#include <string>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/game.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/ui.h"
#include "player/AnimazioniDrago.h"
#include "player/CharacterMove.h"
#include "shell/ControlMusic.h"
#include "shell/LevelList.h"
#include "shell/ui/OnPausePanelAutoconfig.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;
using engine::SoundManager;

namespace {

// Freezes and resumes the level through the time scale, changing the pause button, the panel and
// the dragon's wings along with it, poses the hero at the end, and applies the sound settings.
// Those settings are text, and a switch counts as on just when it equals "true". Music is loaded
// and started or stopped in one step, while effects are governed by volume alone.
bool soundSwitchOn() { return LevelList::getInstance()->soundOn == "true"; }

}  // namespace

void CharacterMove::actviePanelOnPause() {
    // A restart panel keeps the game frozen under it.
    if (isOpenPanel) return;
    if (SceneObject* dragon = drago.get())
        if (auto* wings = dragon->getComponent<AnimazioniDrago>()) wings->stopAla();
    z_UiUtils::settaImmagine(btn_pause, playSprite);
    engine::Time::setTimeScale(0);
    if (OnPausePanelAutoconfig* panel = onPauseAutoconfig.get()) panel->openPanel();
}

void CharacterMove::onResume() {
    z_UiUtils::settaImmagine(btn_pause, stopSprite);
    // Play goes on at 1.15 times real time after a resume, not at 1, so timings measured in scaled
    // time run faster than the clock.
    engine::Time::setTimeScale(1.15f);
    if (OnPausePanelAutoconfig* panel = onPauseAutoconfig.get()) panel->clsosePanel();
    if (SceneObject* dragon = drago.get())
        if (auto* wings = dragon->getComponent<AnimazioniDrago>()) wings->restartAla();
}

void CharacterMove::endLevel() {
    // A call made while the hero still moves does nothing, so the caller must try again once speed
    // is 0. disableInput, set below, turns later calls away.
    if (speed != 0 || disableInput) return;
    recuperaESettaEnable(z_nomi::leftArrowX);
    recuperaESettaEnable(z_nomi::rightArrowX);
    disableInput = true;
    if (engine::Animator* body = animatorWalk.get()) body->play(z_nomi::jump_name_animation);
    // The arrows and the pose are already dealt with here; this flag holds back just the sound, so
    // it plays once.
    if (isSoundInPlayFinish) return;
    zStaticUtils::preloadSoundRuntime(z_nomi::end_level_x_snd, this);
    zStaticUtils::playSfxWithCheck(z_nomi::end_level_x_snd);
    isSoundInPlayFinish = true;
}

void CharacterMove::recuperaESettaEnable(const std::string& nome) {
    // Whatever the name suggests, the object is switched off; one that is not found is skipped.
    if (SceneObject* o = SceneObject::find(nome)) o->setActive(false);
}

void CharacterMove::playerInvisible() {
    if (SceneObject* shadow = blobShadow.get()) shadow->setActive(false);
    // The body stays active and is moved 250 along z from where it stands, so a second call would
    // move it another 250.
    if (SceneObject* bodyObject = corpoAnimal.get()) bodyObject->setPosition(bodyObject->position() + engine::Vector3{0, 0, 250});
}

ControlMusic* CharacterMove::recuperaControlMusic() const {
    // Searches the scene on each call, whereas getControlMusic hands out the stored reference.
    SceneObject* holder = SceneObject::find("control_music");
    return holder ? holder->getComponent<ControlMusic>() : nullptr;
}

ControlMusic* CharacterMove::getControlMusic() const { return controlMusic.get(); }

void CharacterMove::isStartMusic() {
    // The clip is stored even when music is switched off; an empty name stores null.
    musica = nomeCaznoneCorrente.empty() ? nullptr : engine::Resources::load<engine::AudioClip>(nomeCaznoneCorrente);
    if (LevelList::getInstance()->musicOn == "true") SoundManager::playMusic(musica);
    else SoundManager::stopMusic();
}

void CharacterMove::restartSound() {
    // With the switch off the volumes stay as they are; isStartSfx, by contrast, sets the effects
    // volume to 0 in that case.
    if (!soundSwitchOn()) return;
    SoundManager::setMasterVolume(1);
    SoundManager::setEffectsVolume(1);
}

void CharacterMove::isStartSfx() { SoundManager::setEffectsVolume(soundSwitchOn() ? 1.0f : 0.0f); }

void CharacterMove::openPanelSound() {
    if (SceneObject* panel = panelSound.get()) panel->setActive(true);
}

// stopLoopSoundEnemy works on the list stored here, so this has to run before it.
void CharacterMove::inizializzaNemiciInGioco() { nemiciInGioco = zStaticUtils::getEnemyList(); }

void CharacterMove::stopLoopSoundEnemy() { zStaticUtils::stopSoundApi(&nemiciInGioco); }
