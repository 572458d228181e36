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

// Content limits of lengths (seconds) and speeds: beyond them a clip or state
// loops faster than any frame shows, or its time runs past what a double
// keeps exact.
constexpr float kMinLength = 0.001f, kMaxLength = 3600;
constexpr float kMaxSpeed = 100;  // either way: negative speeds play backwards

// Error text for a length or speed outside its limits, empty when it is
// within them.
std::string lengthError(float length);
std::string speedError(float speed);

// One advance fires the events of at most this many laps of a looping clip,
// the latest ones: whatever the length, speed or frame time, a frame's work
// stays bounded.
constexpr double kMaxLapsPerAdvance = 100;
// 2^52: past it a double no longer tells one lap from the next; no events.
constexpr double kLastCountableLap = 4503599627370496.0;

struct Crossing {
    double time;
    const AnimationEvent* event;
};

// Events crossed while a clip's time goes forward from `from` to `to`
// (`from` itself counts when includeFrom), in time order. A looping clip
// repeats its events every `length` seconds, for the latest
// kMaxLapsPerAdvance laps at most.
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
