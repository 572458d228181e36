#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}

// An animated menu button: pointer events set the animation controller's
// triggers "PointerEnter", "PointerDown" and "PointerExit".
class AnimationEvents : public engine::Component {
public:
    // Takes its object's controller and adds the four pointer entries.
    void awake() override;

    void PointerEnter();
    void PointerDown();
    void PointerUp();
    void PointerExit();

private:
    engine::Ref<engine::Animator> thisAnim;

    void swapTrigger(const char* reset, const char* set);
};
