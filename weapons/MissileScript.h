#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// A missile flying straight to the right until it leaves the view's right
// edge or touches a blocker tagged "missileBlock1".
class MissileScript : public engine::Component {
public:
    float speed = 0;  // world units per second to the right (editor)
    engine::Ref<engine::ParticleSystem> particle;  // trail or burst (editor)

    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    // For content: hides the sprite, plays the particles and goes when they end.
    void particleStarExplosion();
};
