/*
 * Applies the music and sound switches kept in LevelList to the sound manager. Each isStart call
 * sets time running and queues its delayed half, which applies the switch and then stops time. The
 * enableDisable calls act at once and leave time alone.
 */
#include "shell/SoundController.h"

#include <memory>

#include "engine/audio.h"
#include "engine/game.h"
#include "engine/resources.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "shell/LevelList.h"

using engine::SoundManager;

namespace {
// The switches are stored as text; any value but "true" means off.
bool musicOn() { return LevelList::getInstance()->musicOn == "true"; }
bool soundOn() { return LevelList::getInstance()->soundOn == "true"; }
// None while the song's name is empty: the manager then only stops its music.
std::shared_ptr<engine::AudioClip> currentSong() {
    const std::string& name = CharacterMove::nomeCaznoneCorrente;
    return name.empty() ? nullptr : engine::Resources::load<engine::AudioClip>(name);
}
}  // namespace

void SoundController::isStartMusic() {
    engine::Time::setTimeScale(1.15f);
    // The text must match the name registered below for the delayed method.
    invoke("delay_isStartMusic", 0.001f);
}

void SoundController::isStartSfx() {
    engine::Time::setTimeScale(1.15f);
    invoke("delay_isStartSound", 0.001f);
}

void SoundController::delay_isStartMusic() {
    auto song = currentSong();
    if (musicOn())
        SoundManager::playMusic(song, false);
    else
        SoundManager::stopMusic();
    // Time ends at 0 whatever the scale was before isStartMusic, so the game stands still until
    // other code raises it.
    engine::Time::setTimeScale(0);
}

void SoundController::delay_isStartSound() {
    SoundManager::setEffectsVolume(soundOn() ? 1.f : 0.f);
    engine::Time::setTimeScale(0);
}

// The switch is read, not written. With it at "true" the music stops, so a caller that also flips
// the switch should do so after this call, or the two will disagree.
void SoundController::enableDisableMusic() {
    auto song = currentSong();
    if (musicOn())
        SoundManager::stopMusic();
    else
        SoundManager::playMusic(song, false);
}

// The same inversion for effects: a switch that is on gives volume 0, one that is off gives 1.
void SoundController::enableDisableSFX() { SoundManager::setEffectsVolume(soundOn() ? 0.f : 1.f); }

ENGINE_REGISTER_COMPONENT(SoundController, r) {
    r.method("isStartMusic", &SoundController::isStartMusic);
    r.method("isStartSfx", &SoundController::isStartSfx);
    r.method("delay_isStartMusic", &SoundController::delay_isStartMusic);
    r.method("delay_isStartSound", &SoundController::delay_isStartSound);
    r.method("enableDisableMusic", &SoundController::enableDisableMusic);
    r.method("enableDisableSFX", &SoundController::enableDisableSFX);
}
