/*
 * Turns a press of the fire button into one fresh burst: old particles are removed, then both
 * systems and the sound start.
 */
#include "destruction/MagiclExplosions.h"

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/particle_system.h"

namespace {

const char* const kFireButton = "Fire1";

}  // namespace

void MagiclExplosions::update() {
    if (!engine::Input::getButtonDown(kFireButton)) return;
    // Particles still alive from the last press would otherwise mix with the new burst. Explosion
    // called on its own skips this step and leaves them in place.
    for (const auto& system : {ExplodeVideoParticles, SparkParticles})
        if (engine::ParticleSystem* p = system.get()) p->clear();
    Explosion();
}

void MagiclExplosions::Explosion() {
    for (const auto& system : {ExplodeVideoParticles, SparkParticles})
        if (engine::ParticleSystem* p = system.get()) p->play();
    if (engine::AudioSource* audio = ExplodeAudio.get()) audio->play();
}

ENGINE_REGISTER_COMPONENT(MagiclExplosions, r) {
    r.field("ExplodeVideoParticles", &MagiclExplosions::ExplodeVideoParticles);
    r.field("SparkParticles", &MagiclExplosions::SparkParticles);
    r.field("ExplodeAudio", &MagiclExplosions::ExplodeAudio);
    r.method("Explosion", &MagiclExplosions::Explosion);
}
