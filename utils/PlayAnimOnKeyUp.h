#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// Shows mainProjectile when the Space key is released and hides it whenever
// mainParticleSystem is no longer alive.
class PlayAnimOnKeyUp : public engine::Component {
public:
    engine::Ref<engine::SceneObject> mainProjectile;
    engine::Ref<engine::ParticleSystem> mainParticleSystem;

    void update() override;
};
