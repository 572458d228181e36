/*
 * Polls the key and the particle system every frame; with no projectile set, neither check does
 * anything.
 */
#include "utils/PlayAnimOnKeyUp.h"

#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"

void PlayAnimOnKeyUp::update() {
    engine::SceneObject* projectile = mainProjectile.get();
    if (engine::Input::getKeyUp("space") && projectile) projectile->setActive(true);
    // Runs after the key check, so if the system is still not alive the projectile ends the frame
    // inactive.
    const engine::ParticleSystem* ps = mainParticleSystem.get();
    if (ps && !ps->isAlive() && projectile) projectile->setActive(false);
}

ENGINE_REGISTER_COMPONENT(PlayAnimOnKeyUp, r) {
    r.field("mainProjectile", &PlayAnimOnKeyUp::mainProjectile);
    r.field("mainParticleSystem", &PlayAnimOnKeyUp::mainParticleSystem);
}
