#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class CharacterMove;

// The sea-bottom trigger: the hero's body touching it bounces him up off the
// bottom; near the bottom level the hero splashes while the surface trigger
// is off, and a unit above it the surface trigger is switched back on.
class collision_fondo_marno : public engine::Component {
public:
    static inline float currentPosition = 0;  // not used
    float postionPostSalto = 0;               // not used
    engine::Ref<CharacterMove> player;        // found at start when not set (scene)
    engine::Ref<engine::ParticleSystem> particle;  // (scene)

    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Content entry point: a splash behind the hero.
    void schizzi();
    // Content entry point: the sprite hidden, the trigger gone once its particles end.
    void particleStarExplosion();
};
