#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

// Fades the alpha of a sprite with two drivers: timed ramps (FadeTo) chained
// by reversals, and a smoothstep pulse written once per physics step. Both
// write the same alpha; a running ramp advances after the physics steps of
// its frame, so its value is the one shown.
class AnimationFadeInOut : public engine::Component {
public:
    AnimationFadeInOut() = default;
    // A copy runs its own ramps: it never shares the original's handles.
    AnimationFadeInOut(const AnimationFadeInOut& o);
    AnimationFadeInOut& operator=(const AnimationFadeInOut&) = default;

    // First, beside the component's own fields: the ramps and the step
    // driver of every fader test it each frame and physics step.
    engine::Ref<engine::SpriteRenderer> sprite;
    float delayStart = 0;
    engine::Ref<engine::SceneObject> padreAttivo;
    engine::Ref<engine::SceneObject> gO_sprite;
    float minimum = 0;
    float maximum = 1;
    float duration = 5;
    // Game clock at which the step driver's current phase began.
    float startTime = 5;
    bool isLoop = true;
    bool isAutodestroy = false;
    float minimumReal = 0;
    float maximumReal = 0;
    float t = 0;
    // Step driver phase: 0 rising, anything else falling.
    int caso = 0;
    float fadeStart = 1;
    float fadeEnd = 0;
    // Emptied only by stopCorutineX; a stopped or finished ramp keeps its handle.
    engine::RoutineHandle cor1;
    engine::RoutineHandle cor2;
    bool isOne = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

    void init();
    void stopCorutineX();
    void inverseCor();
    void startWithDelay();
    void autodestroy();

protected:
    // Alpha ramps linearly from `from` to `to` over aTime, then holds `to` for as long again.
    engine::Routine FadeTo(float from, float to, float aTime);
    void setAlpha(float a);
    static void stopIfAny(engine::RoutineHandle& h);
};
