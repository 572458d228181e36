/*
 * Plays one effect clip, either directly or after a silent first run. The warm-up mutes the
 * effects volume shared through SoundManager, then relies on a delayed endWarmUp to restore it and
 * play the clip audibly.
 */
#include "shell/PrelodSounFx.h"

#include "engine/audio.h"
#include "engine/sound_manager.h"
#include "shell/LevelList.h"
#include "utils/z_nomi.h"

using engine::SoundManager;

namespace {
// Used to cancel, schedule and register the delayed call, so the three names cannot drift apart.
constexpr const char* kEndWarmUp = "endWarmUp";
}

void PrelodSounFx::start() {
    if (isNoInStart)
        isNoInStart = false;
    else
        restartSound();
}

void PrelodSounFx::preloadSound() {
    SoundManager::setEffectsVolume(0);
    // Pending calls are dropped first, so a repeated warm-up leaves a single endWarmUp, timed from
    // the latest request.
    cancelInvoke("restartSound");
    cancelInvoke(kEndWarmUp);
    invoke(kEndWarmUp, z_nomi::initDelaySound);
    // The silent run uses a delay of 0 instead of start_with_delay, which applies to the audible
    // play.
    SoundManager::playEffect(audioX, false, 0, SoundManager::kCurrent, SoundManager::kCurrent, {});
}

void PrelodSounFx::endWarmUp() {
    // The switch is text, and any value but "true" counts as off. The volume must be back before
    // restartSound, or the second play would be muted as well.
    SoundManager::setEffectsVolume(LevelList::getInstance()->soundOn == "true" ? 1.f : 0.f);
    restartSound();
}

void PrelodSounFx::restartSound() {
    SoundManager::playEffect(audioX, false, start_with_delay, SoundManager::kCurrent, SoundManager::kCurrent, {});
}

void PrelodSounFx::startSound() { restartSound(); }

ENGINE_REGISTER_COMPONENT(PrelodSounFx, r) {
    r.field("start_with_delay", &PrelodSounFx::start_with_delay);
    r.field("isNoInStart", &PrelodSounFx::isNoInStart);
    r.field("isNoInCrash", &PrelodSounFx::isNoInCrash);
    r.field("audioX", &PrelodSounFx::audioX);
    r.method("preloadSound", &PrelodSounFx::preloadSound);
    r.method("restartSound", &PrelodSounFx::restartSound);
    r.method("startSound", &PrelodSounFx::startSound);
    r.method(kEndWarmUp, &PrelodSounFx::endWarmUp);
}
