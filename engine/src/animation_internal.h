#pragma once
// Shared by the clip player and the state player: event crossings, event
// calls, event parsing, and the module that advances both each frame.

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/game.h"
#include "engine/resources.h"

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

namespace animation_curves {

// One clip's curves, bound together: the name shows in the log.
struct CurveSet {
    const std::string* clipName = nullptr;
    const std::vector<AnimationCurve>* curves = nullptr;
};

// One playing clip at one moment: which set, its time within the clip and
// its weight (1 outside cross-fades).
struct Sample {
    int set = 0;
    float time = 0;
    float weight = 1;
};

// The "curves" of a clip or state; a bad curve is reported naming `owner`
// and left out:
//   [{"target": "braccio" ("" or none: the animated object),
//     "property": "localPosition.x" | ".y" | ".z" | "localEulerAngles.x" | ... |
//                 "localScale.x" | ... | "sprite" | "color.r" | ".g" | ".b" | ".a" |
//                 "active" | "Component.field",
//     "interpolation": "constant" | "linear" | "smooth" (the keys' default: linear,
//                      constant for sprite and active curves),
//     "keys": [[0, 1.0], {"time": 0.5, "value": 2, "interpolation": "smooth",
//                          "inTangent": 0, "outTangent": 0},
//              {"time": 0.1, "sprite": "Hero/run_2"} (sprite curves)]}]
std::vector<AnimationCurve> parseCurves(const Json& list, const ResourceLoadContext& ctx, const std::string& owner);
// The latest key time of the curves, 0 when there are none.
float lastKeyTime(const std::vector<AnimationCurve>& curves);

// Time within a clip of `length` seconds for a playing time that grows past
// it: wrapped for a loop, reflected for ping-pong, held at the end otherwise.
float clipTime(double time, float length, WrapMode mode);

// The curves of some clips resolved once against one object's tree: each
// target path to its object, each property to the place it writes. A target
// path that is not there is reported once (per entry of `reported`) naming
// the clip and the path; its curves are skipped and the others play.
class Bindings {
public:
    Bindings(SceneObject& root, const std::vector<CurveSet>& sets, std::set<std::string>& reported);
    ~Bindings();
    Bindings(const Bindings&) = delete;
    Bindings& operator=(const Bindings&) = delete;

    // Sets every property the samples' curves name: numbers blend by weight
    // (with the property's present value for the weight no sample gives),
    // switched values take the sample of most weight once it reaches half.
    void apply(const Sample* samples, std::size_t count);
    bool empty() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace animation_curves

class AnimationModule : public Module {
public:
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<Animation>> players;

    void animationUpdate(float dt) override;
    void physicsStep(float dt) override;
};

}  // namespace engine
