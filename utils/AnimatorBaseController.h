#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}

// Plays a named state of a state machine once at a speed, or repeats it at an
// interval; can hold the animation still until the hero takes the object, and
// remove the object (or hand a pooled copy back) when its state has played through.
class AnimatorBaseController : public engine::Component {
public:
    // The object is a pooled copy: it is hidden at the end, not destroyed.
    bool isFromPooler = false;
    bool startWhenPlayerTouch = false;
    engine::Ref<engine::SceneObject> animatorObject;
    // Taken from animatorObject at start when that is set.
    engine::Ref<engine::Animator> animatorController;
    float speedAnimation = 1;
    bool isLoop = false;
    // Repeat interval in seconds.
    float timeIntermittenza = 0;
    std::string nomeAnimazione;
    bool isAnimationEndKill = false;

    void start() override;
    void fixedUpdate() override;

    // Plays nomeAnimazione from its beginning at speedAnimation.
    void startAnimazione();
    // Restores speedAnimation: the frozen animation runs.
    void startAnimazioneAnello();
    void ripetiAnimazione();
    void isAnimationEndDestroy();
};
