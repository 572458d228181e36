#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// A 2D block that breaks when the hero's head strikes it.
class BlockDestroyedCollider : public engine::Component {
public:
    // Offered by playEsplosione, which content may call. (scene)
    engine::Ref<engine::SceneObject> ExplosionGo;
    // Played when the block breaks. (scene)
    engine::Ref<engine::ParticleSystem> particle;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void particleStarExplosion();
    void playEsplosione();
};
