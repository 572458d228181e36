#pragma once
// Shared by the clip player and the state player: event crossings, event
// calls, event parsing, and the module that advances both each frame.

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/game.h"

namespace engine {

class Animator;

namespace animation_events {

struct Crossing {
    double time;
    const AnimationEvent* event;
};

// Events crossed while a clip's time goes forward from `from` to `to`
// (`from` itself counts when includeFrom), in time order. A looping clip
// repeats its events every `length` seconds.
std::vector<Crossing> crossings(const std::vector<AnimationEvent>& events, float length, bool loop, double from,
                                double to, bool includeFrom);

// Calls the event's method with its argument on every component of the
// object that registered it; logs an error when none did.
void fire(SceneObject& o, const AnimationEvent& e, const std::string& clipName);

// {"time": 0.5, "method": "m"} plus one of "int", "float", "string" or
// "object" (a template resource path).
AnimationEvent parse(const Json& j);

}  // namespace animation_events

class AnimationModule : public Module {
public:
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> players;

    void animationUpdate(float dt) override;
    void physicsStep(float dt) override;
};

}  // namespace engine
