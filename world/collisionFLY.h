#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

class CharacterMove;

// The air-swim zone: the hero's 2D body entering it, unless he is a burning
// ball, makes him swim through the air.
class collisionFLY : public engine::Component {
public:
    static inline float currentPosition = 0;  // not used
    float postionPostSalto = 0;               // not used
    engine::Ref<CharacterMove> player;        // found at start when not set (scene)
    engine::Ref<engine::ParticleSystem> particle;  // (scene)

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    // The sprite hidden, the zone gone once its particles end; nothing without particles.
    void particleStarExplosion();
    // Content entry point: a water splash behind the hero.
    void schizzi();
};
