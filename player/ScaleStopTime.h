#pragma once

#include "engine/animator.h"
#include "engine/component.h"

// The pulse of the super-strike icon and its ready sound.
class ScaleStopTime : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    // Registers the ready sound, plays it once so its first real use does not
    // stall, and keeps this object's animation controller.
    void settaAnimatorInit();
    void preloadSound();
    void playAnimation();
    // The ready sound, 0.2 s late.
    void isFullSound();
};
