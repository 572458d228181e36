/*
 * Hands each listed clip to the sound manager at start; an empty list registers nothing.
 */
#include "shell/SoundPreloadEnemy.h"

#include "engine/sound_manager.h"

void SoundPreloadEnemy::start() {
    for (const auto& clip : lstSnd) engine::SoundManager::registerEffect(clip);
}

ENGINE_REGISTER_COMPONENT(SoundPreloadEnemy, r) { r.field("lstSnd", &SoundPreloadEnemy::lstSnd); }
