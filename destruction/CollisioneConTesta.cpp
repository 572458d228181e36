/*
 * Reacts to a 2D collider tagged testaplayer entering the trigger. The break and the placed effect
 * are both left to shared block functions, which receive this component and the matching field,
 * and either can also be called by its registered name.
 */
#include "destruction/CollisioneConTesta.h"

#include "destruction/BlockParticleBreak.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"

void CollisioneConTesta::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag("testaplayer")) particleStarExplosion();
}

void CollisioneConTesta::particleStarExplosion() { blockParticleBreak(*this, particle); }

void CollisioneConTesta::playEsplosione() { blockPlaceEffect(*this, ExplosionGo); }

ENGINE_REGISTER_COMPONENT(CollisioneConTesta, r) {
    r.field("ExplosionGo", &CollisioneConTesta::ExplosionGo);
    r.field("particle", &CollisioneConTesta::particle);
    r.method("particleStarExplosion", &CollisioneConTesta::particleStarExplosion);
    r.method("playEsplosione", &CollisioneConTesta::playEsplosione);
}
