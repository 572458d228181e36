#include "destruction/particleHit.h"

#include "engine/particle_system.h"

void particleHit::awake() { particle = getComponentInChildren<engine::ParticleSystem>(); }

void particleHit::particleStarExplosion() {
    if (engine::ParticleSystem* p = particle.get()) p->play();
}

ENGINE_REGISTER_COMPONENT(particleHit, r) {
    r.field("particle", &particleHit::particle);
    r.method("particleStarExplosion", &particleHit::particleStarExplosion);
}
