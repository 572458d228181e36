/*
 * Handles two kinds of contact that both end the block. The hero's body goes through
 * autoEsplosione(2), which kills him and then runs the shared particle break; missiles are
 * counted, and the third goes through autoEsplosione(1), which places the explosion and removes
 * the block at once.
 */
#include "destruction/BlockMissileCollider.h"

#include "destruction/BlockParticleBreak.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

namespace {

constexpr int kBlockMissilesBefore = 2;  // the third missile blows the block up

}  // namespace

void BlockMissileCollider::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag("CollisionTagPlayer")) autoEsplosione(2);
    if (other.compareTag("missiletype1")) {
        // The count is tested before it is raised: the first two missiles find 0 and 1 and only
        // add to it, the third finds 2 and sets off the explosion. A scene that starts
        // counterCollision at 1 needs one missile fewer.
        if (counterCollision == kBlockMissilesBefore && !isExplosion) autoEsplosione(1);
        ++counterCollision;
    }
}

void BlockMissileCollider::autoEsplosione(int tipo1) {
    if (tipo1 == 1) {
        playEsplosione();
        // Keeps a later missile contact from placing a second explosion.
        isExplosion = true;
        engine::SceneObject::destroy(&object());
        return;
    }
    engine::SceneObject* hero = engine::SceneObject::find("Player");
    CharacterMove* move = hero ? hero->getComponent<CharacterMove>() : nullptr;
    // Thrown before the break begins, so the block is still whole when no hero can be found.
    if (!move) throw engine::MissingReferenceError("the deadly block finds no CharacterMove on \"Player\"");
    move->DistruggiPlayer();
    particleStarExplosion();
}

void BlockMissileCollider::playEsplosione() { blockPlaceEffect(*this, esplosione); }

void BlockMissileCollider::particleStarExplosion() { blockParticleBreak(*this, particle); }

ENGINE_REGISTER_COMPONENT(BlockMissileCollider, r) {
    r.field("esplosione", &BlockMissileCollider::esplosione);
    r.field("counterCollision", &BlockMissileCollider::counterCollision);
    r.field("particle", &BlockMissileCollider::particle);
    r.field("isExplosion", &BlockMissileCollider::isExplosion);
    r.method("autoEsplosione", &BlockMissileCollider::autoEsplosione);
    r.method("playEsplosione", &BlockMissileCollider::playEsplosione);
    r.method("particleStarExplosion", &BlockMissileCollider::particleStarExplosion);
}
