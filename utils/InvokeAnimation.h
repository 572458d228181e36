#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}

// Replays nome_animazione on enemy's state machine every secondi seconds
// from its start; with secondi 0 it never plays.
class InvokeAnimation : public engine::Component {
public:
    std::string nome_animazione;
    engine::Ref<engine::SceneObject> enemy;
    // Taken from enemy at start.
    engine::Ref<engine::Animator> animator;
    float secondi = 0;

    void start() override;
    void playAnimation();
    void startLoopAnimation();
};
