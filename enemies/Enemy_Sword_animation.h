#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}

// Replays one state of a sword-swinging enemy on a fixed period, for the
// object's life.
class Enemy_Sword_animation : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> objectAnimator;  // carries the animator
    std::string nomeAnimazione;
    float repeatAnimTime = 1;     // seconds of game time between replays
    float speed_animation = 0.4f;

    static constexpr const char* kRepeatCall = "lanciaRipetizione";

    void start() override;
    void fight();
    void lanciaRipetizione() { fight(); }
};
