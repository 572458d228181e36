#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// Plays a particle effect once and removes its object when the effect's
// duration is over.
class AutoDestroyPlayParticle : public engine::Component {
public:
    // Nothing happens without one. (scene)
    engine::Ref<engine::ParticleSystem> particle;

    void start() override;
    // A pooled copy plays again at every revival, not only at its first start.
    void onEnable() override;
    void lanciaDistruggi();
};
