/*
 * Starts the shared particle break when a shape tagged "testaplayer" enters the block's trigger.
 * The placed explosion is a separate action: the break does not call playEsplosione, so
 * ExplosionGo appears only when that method is called.
 */
#include "destruction/BlockDestroyedCollider.h"

#include "destruction/BlockParticleBreak.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"

void BlockDestroyedCollider::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag("testaplayer")) particleStarExplosion();
}

void BlockDestroyedCollider::particleStarExplosion() { blockParticleBreak(*this, particle); }

void BlockDestroyedCollider::playEsplosione() { blockPlaceEffect(*this, ExplosionGo); }

ENGINE_REGISTER_COMPONENT(BlockDestroyedCollider, r) {
    r.field("ExplosionGo", &BlockDestroyedCollider::ExplosionGo);
    r.field("particle", &BlockDestroyedCollider::particle);
    r.method("particleStarExplosion", &BlockDestroyedCollider::particleStarExplosion);
    r.method("playEsplosione", &BlockDestroyedCollider::playEsplosione);
}
