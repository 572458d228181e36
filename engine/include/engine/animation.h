#pragma once
// Animation clips with their events and curves, and the older clip player
// that plays clips by name with a speed and a wrap mode per clip.
//
// A curve moves one property of one object below the player's object (its
// target path, "" for the object itself) through keys at times in the clip.
// Every frame a playing clip sets each property one of its curves names; a
// property no playing clip names is left alone. A clip that does not loop
// holds its last keys once it has played through.
//
// An event at time t fires once each time the clip's time crosses t: at the
// start when a clip starts from its beginning, at the end of a clip that
// does not loop, and again on every loop. It calls the method on every
// component of the player's object that registered the name, with the
// event's argument. No events while the time does not advance.

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/resources.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
    Arg argument;    // none, int, float, text or an object
    // A template passed as the object argument, by resource path; resolved when the event fires.
    std::string objectPath;
};

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class Sprite;

namespace animation_curves {
class Bindings;
}

// How a key's value goes on to the next key's.
enum class KeyInterpolation {
    Constant,  // holds until the next key
    Linear,
    Smooth,    // a cubic through both keys with the key's out and the next key's in tangent
};

struct CurveKey {
    float time = 0;   // seconds into the clip
    float value = 0;  // sprite curves: the position in the curve's sprite list
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    float inTangent = 0, outTangent = 0;  // value per second
};

// What a curve moves.
enum class CurveProperty {
    PositionX, PositionY, PositionZ,   // local position
    EulerX, EulerY, EulerZ,            // local Euler angles, degrees
    ScaleX, ScaleY, ScaleZ,            // local scale
    Sprite,                            // the sprite renderer's (or UI image's) sprite, frame by frame
    ColorR, ColorG, ColorB, ColorA,    // of a sprite renderer, UI image or text
    Active,                            // the object's own active flag
    Field,                             // a registered float, int or bool field, "Component.field"
};

struct AnimationCurve {
private:
    // Between each key and the next, its times and the cubic in the time
    // since the key, made at the first evaluation (keys are fixed once a
    // curve is sampled): the common case reads nothing else. Padded to 32
    // bytes, so that the hinted one is found by a shift.
    struct Span {
        float t0, t1;
        float c0, c1, c2, c3;
        float unused[2];
        // The value d after the span's start.
        float at(float d) const { return c0 + d * (c1 + d * (c2 + d * c3)); }
    };
    // Read by every sample, together at the start: the spans, and how many
    // of them answer at once: all when every way to a time's value gives the
    // same bits (the spans are made, their numbers finite, and the first key
    // starts a span with its value), else none. Otherwise (a -0 first value,
    // keys at one time at the start, numbers past floats, or no spans yet)
    // the time evaluated last and its value answer that time again,
    // whichever way it is asked; not a number until the first evaluation.
    mutable std::vector<Span> spans_;
    mutable std::size_t quickSpans_ = 0;
    mutable float memoTime_ = std::numeric_limits<float>::quiet_NaN(), memoValue_ = 0;

public:
    std::string target;    // path of children below the animated object; "" for the object itself
    std::string property;  // as content names it: "localPosition.x", "sprite", "color.a", "Mover.speed"
    CurveProperty kind = CurveProperty::PositionX;
    std::string component, field;  // of a Field curve
    std::vector<CurveKey> keys;    // by time
    std::vector<std::shared_ptr<Sprite>> sprites;  // of a Sprite curve

    // The value at a time in seconds: the first key's before it, the last key's after it.
    float evaluate(float time) const;
    // The same, starting the key search at `hint` (a key index it keeps up
    // to date): sampling that moves on frame by frame finds its keys at once.
    float evaluate(float time, int& hint) const;
    // Sprite and active curves and bool fields switch; the others blend.
    bool discrete() const;

private:
    // Reads the spans, to evaluate the curves of a set together.
    friend class animation_curves::Bindings;
    void makeSpans() const;
    float search(float time, int& hint) const;
    // evaluate() past its common case.
    float evaluateFurther(float time, int& hint) const;
};

// Inline for the common case, a time within the hinted span, so that a
// player sampling many curves keeps them all in flight together. A span of
// two keys at one time holds no time, and the search takes it.
inline float AnimationCurve::evaluate(float t, int& hint) const {
    auto i = static_cast<std::size_t>(static_cast<unsigned>(hint));
    const Span* p = spans_.data() + i;
    if (i < quickSpans_ && p->t0 <= t && t < p->t1) [[likely]] {
        float d = t - p->t0;
        return p->at(d);
    }
    return evaluateFurther(t, hint);
}

// The property a content name gives, false when there is none of that name
// (component and field are set for "Component.field").
bool parseCurveProperty(const std::string& name, CurveProperty& kind, std::string& component, std::string& field);

class AnimationClip : public Resource {
public:
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurve> curves;
    // Target paths already reported missing, so that each shows once in the log.
    mutable std::set<std::string> reportedTargets;
};

// One clip's playback in a clip player.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    double time = 0;  // seconds; grows past the length while it loops
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, else once
    bool enabled = false;                   // playing
    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const;
    WrapMode effectiveWrapMode() const;

private:
    friend class Animation;
    bool fromStart = false;
};

class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& o);

    std::shared_ptr<AnimationClip> clip;  // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;        // plays the default clip when enabled

    // Plays the clip of that name and stops the others; a clip already
    // playing goes on where it is. False (and a warning) for an unknown name.
    bool play(const std::string& name);
    bool play();
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // The playback of the clip of that name, null when there is none.
    AnimationState* state(const std::string& name);
    AnimationState* operator[](const std::string& name) { return state(name); }
    void addClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    int clipCount() const;

    WrapMode wrapMode() const { return wrapMode_; }
    // Sets the wrap mode of the player and of every clip's playback.
    void setWrapMode(WrapMode m);

    // Advances every playing clip by dt seconds (scaled by each clip's speed).
    void advance(float dt);

    void awake() override;
    void onEnable() override;

private:
    void buildStates();
    void sample(const AnimationState& s, double time);
    std::map<std::string, AnimationState> states_;
    // The curves of each clip bound to this object's tree, made on first use.
    std::map<const AnimationClip*, std::shared_ptr<animation_curves::Bindings>> bindings_;
    std::vector<std::string> order_;
    WrapMode wrapMode_ = WrapMode::Default;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
