#pragma once
// Shared by the clip player and the state player: event crossings, event
// calls, event parsing, and the module that advances both each frame.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/game.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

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

// The values of one set of curves at one clip time, shared by the players
// of a crowd: the first to sample that time in a frame works them out, the
// others only write them. `seen` is the time asked for last: a player that
// finds its own time there is not the first of its crowd, and fills the
// values in for those after it; a crowd out of step never fills them.
struct SharedFrame {
    static constexpr int kTransformSlots = 9;
    struct Group {
        float values[kTransformSlots];  // the target's transform slots
        unsigned slots = 0;
        bool near = false;
        alignas(16) float turn[4];  // the unit rotation of its plane angle, when that is all it turns
    };
    std::uint32_t seen = 0, filled = 0;  // the times' bits
    bool hasSeen = false, hasFilled = false;
    std::uint64_t shape = 0;  // of the bound set that filled them in
    std::vector<float> writes;  // the values outside the transforms, in op order
    std::vector<Group> groups;  // the transform values, target by target

    // The set's curves evaluated together, after one key search: the key
    // times of all of them cut the times they all span into pieces, and in
    // each piece every curve is one cubic, of its span that holds the piece.
    // The cubics of four ops at a time lie side by side, for one register
    // each. Made for one layout of ops, once all its curves have their spans.
    static constexpr int kLanes = 4;
    struct Lanes {
        alignas(16) float t0[kLanes];
        alignas(16) float c0[kLanes];
        alignas(16) float c1[kLanes];
        alignas(16) float c2[kLanes];
        alignas(16) float c3[kLanes];
    };
    struct Pieces {
        std::uint64_t shape = 0;  // of the bound set they were made for
        bool made = false;
        bool unfit = false;   // that set's curves can't all be evaluated this way
        std::uint32_t count = 0;  // pieces
        std::uint32_t groups = 0;  // of kLanes ops, in each piece
        std::vector<float> bounds;  // the pieces' starts, then the last one's end
        std::vector<Lanes> lanes;   // piece by piece, group by group
    } pieces;
};

// One clip's curves, bound together: the name shows in the log. With
// `shared`, sets bound alike on several trees share their values.
struct CurveSet {
    const std::string* clipName = nullptr;
    const std::vector<AnimationCurve>* curves = nullptr;
    std::shared_ptr<SharedFrame> shared;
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
inline float clipTime(double time, float length, WrapMode mode) {
    double L = length > 0 ? length : 0;
    if (!(time > 0) || L <= 0) return 0;
    if (time < L) return static_cast<float>(time);
    auto wrap = [](double t, double span) {
        // t and span are positive: below 2^53 the whole laps are the quotient cut to an integer.
        double q = t / span;
        double laps = q < 9007199254740992.0 ? static_cast<double>(static_cast<std::int64_t>(q)) : std::floor(q);
        return std::max(0.0, t - laps * span);
    };
    if (mode == WrapMode::Loop) return static_cast<float>(wrap(time, L));
    if (mode == WrapMode::PingPong) {
        double t = wrap(time, 2 * L);
        return static_cast<float>(t <= L ? t : 2 * L - t);
    }
    return static_cast<float>(std::min(time, L));
}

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
    // One clip at full weight, the usual case: every value goes straight in.
    void apply(int set, float time) {
        if (set < 0 || static_cast<std::uint32_t>(set) >= setCount_) return;
        const Range& r = sets_[static_cast<std::size_t>(set)];
        if (const SharedFrame* s = r.shared;
            s && s->hasFilled && s->filled == std::bit_cast<std::uint32_t>(time) && s->shape == r.shape) [[likely]]
            applyShared(r, *s);
        else
            applyOwn(r, time);
    }
    bool empty() const { return channels_.empty(); }
    // The memory a frame's apply() reads and writes, one address in each
    // line, the most used first; at most `max` of them, written to `out`.
    int hotLines(const void** out, int max) const;

private:
    static constexpr int kTransformSlots = 9;  // position, Euler angles, scale; x, y, z each
    // An object that curves move.
    struct Target {
        SceneObject* raw = nullptr;
        // Null for the player's own object, which is there as long as the player is.
        const LifeToken* token = nullptr;
        // The Euler angles last written: while the rotation is still (near)
        // the one they make, the axes no curve names keep their written
        // values instead of a re-derived (possibly flipped) triple. The
        // rotation the object was given for them, as it keeps it, answers
        // the usual frame, in which nothing else turned the object, at once;
        // `setNear` tells whether that one is near the rotation they make.
        bool wroteEuler = false;
        bool setNear = false;
        // Written, near, and with zero angles out of the picture's plane: a
        // curve of the plane's angle alone turns it in that plane again.
        bool plane = false;
        Vector3 lastEuler;
        Quaternion lastSet;
        bool live() const { return !token || token->alive; }
    };
    // Where a curve that is not part of a transform writes.
    enum class Store : std::uint8_t { Float, Double, Int, Bool };
    struct Write {
        void* place = nullptr;  // the colour's part, the sprite or the field
        // Null when the property is the object's own; bound components are
        // attached, and stay so until they are destroyed.
        const LifeToken* component = nullptr;
        const LifeToken* targetToken = nullptr;  // its target's, read here without a look at the target
        std::uint16_t target = 0;
        Store store = Store::Float;
        bool plainFloat = false;  // the value goes into the float at `place` as it is
        CurveProperty kind = CurveProperty::Active;
        bool live() const { return (!component || component->alive) && (!targetToken || targetToken->alive); }
    };
    // One bound curve of a set. A set's ops write the properties outside the
    // transforms first, in curve order, then the transforms target by target,
    // so that each object's transform is set once.
    static constexpr std::uint8_t kNoSlot = 0xff;
    struct Op {
        const AnimationCurve* curve = nullptr;
        int hint = 0;              // its key search's start
        std::uint16_t index = 0;   // the target of a transform slot, else the write
        std::uint8_t slot = kNoSlot;
        bool last = false;         // the target's last transform op in the set: its transform is set
    };
    struct Range {
        std::uint32_t begin = 0, end = 0;
        mutable std::uint32_t piece = 0;  // of the shared pieces, where the next search starts
        // In masks_, for each target in op order: the slots its ops set, and
        // for sets of pieces only, how many ops it has and which of them
        // gives the angle in the picture's plane.
        std::uint32_t masks = 0;
        // Its ops' layout, the same for sets bound alike (the same curves,
        // targets and slots in the same order), and their shared values.
        std::uint64_t shape = 0;
        SharedFrame* shared = nullptr;
        // The shared piece found last, from its start to its end: while the
        // time is in it, its cubics answer without a look at the pieces.
        mutable float pieceFrom = 0, pieceTo = 0;
        mutable const SharedFrame::Lanes* pieceLanes = nullptr;
    };
    static constexpr unsigned kOpCountShift = kTransformSlots, kPlaneOpShift = kOpCountShift + 6;
    static constexpr unsigned kSlotBits = (1u << kTransformSlots) - 1, kOpBits = 0x3f;
    // What a blend adds up for one property.
    struct Channel {
        std::uint16_t target = 0;
        std::uint16_t write = 0;  // properties outside the transform
        CurveProperty kind = CurveProperty::PositionX;
        std::uint8_t slot = kNoSlot;
        bool discrete = false;
        float sum = 0, weight = 0;
        float best = -1, chosen = 0;
        const AnimationCurve* chosenCurve = nullptr;
    };
    // A blend's transform values of one target before they are set.
    struct Staged {
        unsigned pending = 0;
        float values[kTransformSlots] = {};
    };

    int targetFor(SceneObject* o, SceneObject& root);
    int channelFor(int target, const AnimationCurve& c, const std::string& clip, std::set<std::string>& reported);
    float present(const Channel& ch) const;
    void write(const Write& w, const Target& t, const AnimationCurve* curve, float v);
    static Vector3 euler(const Target& t);
    static bool keepsEuler(const Target& t, const Quaternion& now);
    // `turn`, when given, is planeTurn() of the plane angle, with `near`.
    [[gnu::always_inline]] static void place(Target& t, const float* values, unsigned slots,
                                             const float* turn = nullptr, bool near = false) {
        placeTurned(t, values, slots, values[5], turn, near);
    }
    // The same with the plane angle apart from the other values, as it comes.
    static void placeTurned(Target& t, const float* values, unsigned slots, float planeAngle, const float* turn,
                            bool near);
    // The values of the set at `time` worked out here, and shared when another wants them too.
    void applyOwn(const Range& r, float time);
    // Its curves and writes; with kFill, noting the values in `shared` as well.
    // With kGiven, the values of the ops are `given` rather than evaluated.
    template <bool kFill, bool kGiven>
    void work(const Range& r, float time, SharedFrame* shared, const float* given);
    // The most ops a set evaluates together.
    static constexpr std::uint32_t kMaxPieceOps = 32;
    // Makes the shared pieces for the set's curves, when they fit; false while they cannot be made.
    bool makePieces(const Range& r, SharedFrame::Pieces& p) const;
    // The set's values at `time` from the shared pieces into `out`, false
    // when there are none for it or the time is outside them.
    bool valuesFromPieces(const Range& r, SharedFrame& s, float time, float* out) const;
    // The values at `time` from the cubics of the piece at `lanes`, which holds it.
    static bool lanesAt(const Range& r, const SharedFrame::Lanes* lanes, float time, float* out);
    // The values of the set at `time` from the shared ones.
    void applyShared(const Range& r, const SharedFrame& s);

    void pack();

    // Read every frame, one block together: inside this object when it is small enough.
    Range* sets_ = nullptr;  // each set's ops in ops_
    Op* ops_ = nullptr;
    Write* writes_ = nullptr;
    Target* targets_ = nullptr;
    std::uint32_t* masks_ = nullptr;
    std::uint32_t setCount_ = 0, targetCount_ = 0, writeCount_ = 0, maskCount_ = 0;
    static constexpr std::size_t kInlineWords = 48;
    std::uint64_t inline_[kInlineWords];
    std::unique_ptr<std::uint64_t[]> block_;
    // Blends only.
    std::vector<std::uint16_t> opChannels_;  // each op's channel
    std::vector<Channel> channels_;
    std::vector<Staged> staged_;
    std::vector<int> touched_;  // channels sampled this frame
    std::vector<Ref<SceneObject>> objects_;  // the targets', keeping their life tokens
    std::vector<Ref<Component>> components_;  // the writes', likewise
    std::vector<std::shared_ptr<SharedFrame>> shared_;  // the sets', kept while they are bound
    // While binding; pack() moves them into the block.
    std::vector<Range> setList_;
    std::vector<Op> opList_;
    std::vector<Write> writeList_;
    std::vector<Target> targetList_;
    std::vector<std::uint32_t> maskList_;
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
