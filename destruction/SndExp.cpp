/*
 * Plays the clip from start the first time and from onEnable afterwards; the hasStarted check
 * keeps the first activation from sounding twice.
 */
#include "destruction/SndExp.h"

#include "engine/sound_manager.h"

void SndExp::start() { startSoundExplosion(); }

void SndExp::onEnable() {
    if (hasStarted()) startSoundExplosion();
}

void SndExp::startSoundExplosion() { engine::SoundManager::playEffect(audioX); }

ENGINE_REGISTER_COMPONENT(SndExp, r) {
    r.field("audioX", &SndExp::audioX);
    r.method("startSoundExplosion", &SndExp::startSoundExplosion);
}
