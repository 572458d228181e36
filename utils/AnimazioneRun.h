#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}

// Plays nomeAnimazione on objectAnimator's state machine at speed_animation
// when it starts, and again (without restarting it) each time its object is
// enabled later.
class AnimazioneRun : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> objectAnimator;
    std::string nomeAnimazione;
    float speed_animation = 0.4f;

    void start() override;
    void onEnable() override;
};
