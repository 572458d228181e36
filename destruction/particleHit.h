#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// Plays a particle effect on request (an animation event of the content).
class particleHit : public engine::Component {
public:
    // The first particle system on the object or its children, found when it is created.
    engine::Ref<engine::ParticleSystem> particle;

    void awake() override;
    void particleStarExplosion();
};
