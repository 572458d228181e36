#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}

// Stops a set of particle systems duration seconds of game time after it
// starts (never with INFINITE_LOOP), once, and with DESTROY_ON_END removes
// its object 0.175 s later.
class AnimationHandler : public engine::Component {
public:
    bool INFINITE_LOOP = false;
    bool DESTROY_ON_END = false;
    float duration = 5.5f;
    std::vector<engine::Ref<engine::ParticleSystem>> all_particles;
    // Game time at start.
    float start_time = -100;
    // Still running.
    bool GO = true;

    void start() override;
    void update() override;
};
