#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

// The camera-widening zone: at every entry of the hero's 2D body the main
// camera's orthographic size becomes 25 and the zone's sprite is hidden.
class CollisionGupGravity : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particle;  // not used (scene)

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void particleStarExplosion();
};
