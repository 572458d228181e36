#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// A deadly block: the hero's body touching it dies; the third missile that
// strikes it blows it up.
class BlockMissileCollider : public engine::Component {
public:
    // Made where missiles blow the block up. (scene)
    engine::Ref<engine::SceneObject> esplosione;
    // Missile contacts so far.
    int counterCollision = 0;
    // Played when the hero touches the block. (scene)
    engine::Ref<engine::ParticleSystem> particle;
    bool isExplosion = false;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    // 1: blown up by missiles; anything else: touched by the hero.
    void autoEsplosione(int tipo1);
    void playEsplosione();
    void particleStarExplosion();
};
