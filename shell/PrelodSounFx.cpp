#include "shell/PrelodSounFx.h"

#include "engine/audio.h"
#include "engine/sound_manager.h"
#include "utils/z_nomi.h"

using engine::SoundManager;

void PrelodSounFx::preloadSound() {
    SoundManager::setEffectsVolume(0);
    cancelInvoke("restartSound");
    invoke("restartSound", z_nomi::initDelaySound);
    SoundManager::playEffect(audioX, false, 0, SoundManager::kCurrent, SoundManager::kCurrent, {});
}

void PrelodSounFx::startSound() {
    SoundManager::playEffect(audioX, false, start_with_delay, SoundManager::kCurrent, SoundManager::kCurrent, {});
}

void PrelodSounFx::restartSound() {
    SoundManager::playEffect(audioX, false, start_with_delay, SoundManager::kCurrent, SoundManager::kCurrent, {});
}

ENGINE_REGISTER_COMPONENT(PrelodSounFx, r) {
    r.field("audioX", &PrelodSounFx::audioX);
    r.field("start_with_delay", &PrelodSounFx::start_with_delay);
    r.field("isNoInCrash", &PrelodSounFx::isNoInCrash);
    r.method("startSound", &PrelodSounFx::startSound);
    r.method("preloadSound", &PrelodSounFx::preloadSound);
    r.method("restartSound", &PrelodSounFx::restartSound);
}
