/*
 * Plays animation clips on a scene object. Each playable name has a state holding its clip, time
 * and wrap mode, made on demand from the component's clip fields. play() and stop() only switch
 * these states; advance() then moves each enabled state on, has its curves sampled, and sends the
 * events whose times the step passed. Handlers of those events may call back into the component,
 * so play() and stop() raise a shared serial number that advance() compares to notice it. The JSON
 * loader at the end builds the clips, with their events and curves.
 */
#include "engine/animation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "animation_internal.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

// ---------------------------------------------------------------- events

namespace animation_events {

namespace {
// A stream prints six significant digits without padding: 0.001 stays "0.001", where
// std::to_string would give "0.001000".
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

// Returns an empty string for a usable length. Not-a-number fails both comparisons and so is
// reported too. Only the text is made here: the caller puts the 1 in place.
std::string lengthError(float length) {
    if (length >= kMinLength && length <= kMaxLength) return {};
    return "length " + number(length) + " is outside " + number(kMinLength) + " to " + number(kMaxLength) +
           " seconds; 1 is used";
}

std::string speedError(float speed) {
    if (std::fabs(speed) <= kMaxSpeed) return {};
    return "speed " + number(speed) + " is outside -" + number(kMaxSpeed) + " to " + number(kMaxSpeed) + "; 1 is used";
}

// Finds the events in the half-open step (from, to], so steps that share an endpoint do not fire
// an event twice; includeFrom adds the start itself for a clip just begun. Example: length 2,
// looping, an event at 0.5, from 1.9 to 4.6: laps 0 to 2 give 0.5, 2.5 and 4.5, and the last two
// are returned. Results point into `events`, which must outlive them unchanged.
std::vector<Crossing> crossings(const std::vector<AnimationEvent>& events, float length, bool loop, double from,
                                double to, bool includeFrom) {
    std::vector<Crossing> out;
    if (events.empty() || !(to >= from)) return out;  // also when a time is not a number
    auto inside = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    double L = length > 0 ? length : 1.0;
    if (loop) {
        double last = std::floor(to / L);
        // Keeps the casts to long long below in range; an infinite lap count also ends here.
        if (!(last <= kLastCountableLap)) return out;
        // A huge step looks only at its latest kMaxLapsPerAdvance laps, which bounds the work and
        // the messages; earlier laps are dropped.
        double first = std::max({0.0, std::floor(from / L), last - (kMaxLapsPerAdvance - 1)});
        for (auto k = static_cast<long long>(first); k <= static_cast<long long>(last); ++k)
            for (const AnimationEvent& e : events) {
                // When looping, an event set past the length fires at the end of the lap; the
                // branch for a single pass leaves such an event out.
                double t = static_cast<double>(k) * L + std::clamp(static_cast<double>(e.time), 0.0, L);
                if (inside(t)) out.push_back({t, &e});
            }
    } else {
        for (const AnimationEvent& e : events)
            if (e.time >= 0 && e.time <= L && inside(e.time)) out.push_back({e.time, &e});
    }
    // Stable, so events at the same time keep the order of their laps and of the clip's list.
    std::stable_sort(out.begin(), out.end(), [](const Crossing& a, const Crossing& b) { return a.time < b.time; });
    return out;
}

void fire(SceneObject& o, const AnimationEvent& e, const std::string& clipName) {
    // A copy, because the event belongs to a clip that other players may share.
    Arg arg = e.argument;
    if (!e.objectPath.empty() && arg.index() == 0)
        if (SceneObject* t = Resources::loadTemplate(e.objectPath)) arg = Ref<SceneObject>(t);
    // Looks for a component with the method before sending, so that a misspelt name gives an error
    // in the log.
    bool received = false;
    for (const auto& c : o.components())
        if (exists(c.get()) && c->classInfo().method(e.method)) {
            received = true;
            break;
        }
    if (!received) {
        Log::error("Animation event '" + e.method + "' of '" + clipName + "' on '" + o.name() + "' has no receiver");
        return;
    }
    o.sendMessage(e.method, arg);
}

// "method" is required, and at() throws without it. If several argument keys are given, the first
// of int, float, string and object wins. An object is kept as a path here and loaded by fire().
AnimationEvent parse(const Json& j) {
    AnimationEvent e;
    e.time = j.value("time", 0.0f);
    e.method = j.at("method").get<std::string>();
    if (j.contains("int")) e.argument = j.at("int").get<int>();
    else if (j.contains("float")) e.argument = j.at("float").get<float>();
    else if (j.contains("string")) e.argument = j.at("string").get<std::string>();
    else if (j.contains("object")) e.objectPath = j.at("object").get<std::string>();
    return e;
}

}  // namespace animation_events

// ---------------------------------------------------------------- clip player

float AnimationState::normalizedTime() const {
    // Goes past 1 when a clip repeats, as advance() does not wrap the time: time 3 at length 1.5
    // gives 2.
    float L = length();
    return L > 0 ? static_cast<float>(time / L) : 0.0f;
}

// The state's own mode comes first, then the clip's, then Once; the result is never Default.
WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (clip && clip->wrapMode != WrapMode::Default) return clip->wrapMode;
    return WrapMode::Once;
}

// Playback is not copied: the copy makes its own states when first needed, and its own bindings,
// since those belong to the objects of one tree.
Animation::Animation(const Animation& o)
    : Component(o), clip(o.clip), clips(o.clips), playAutomatically(o.playAutomatically), wrapMode_(o.wrapMode_) {}

void Animation::awake() {
    gameObject()->game().module<AnimationModule>().players.emplace_back(this);
}

void Animation::onEnable() {
    // A state still enabled goes on from its time, as play() restarts only a disabled one.
    if (playAutomatically && clip) play(clip->name);
}

// May be called at any time and adds only names not yet known, so playing states are left alone.
// `clip` goes first and wins over an entry of `clips` with the same name. order_ records the order
// in which advance() visits the states.
void Animation::buildStates() {
    auto add = [this](const std::shared_ptr<AnimationClip>& c) {
        if (!c || states_.count(c->name)) return;
        AnimationState s;
        s.name = c->name;
        s.clip = c;
        s.wrapMode = wrapMode_;
        states_.emplace(c->name, std::move(s));
        order_.push_back(c->name);
    };
    add(clip);
    for (const auto& c : clips) add(c);
}

void Animation::addClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    // Built first, so the component's own clips come earlier in order_, and a clip added under a
    // known name replaces that state and keeps its place.
    buildStates();
    AnimationState s;
    s.name = name;
    s.clip = std::move(c);
    s.wrapMode = wrapMode_;
    if (!states_.count(name)) order_.push_back(name);
    states_[name] = std::move(s);
}

int Animation::clipCount() const {
    const_cast<Animation*>(this)->buildStates();
    return static_cast<int>(states_.size());
}

AnimationState* Animation::state(const std::string& name) {
    buildStates();
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

bool Animation::play(const std::string& name) {
    // An unknown name returns before anything is changed, so what was playing plays on.
    AnimationState* target = state(name);
    if (!target) {
        Log::warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    for (auto& [n, s] : states_)
        if (&s != target) {
            s.enabled = false;
            s.time = 0;
        }
    // Playing a state that already runs does not rewind it. fromStart lets an event at time 0 fire
    // in the first step, which would otherwise leave out its own start.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->fromStart = true;
    }
    ++serial_;
    return true;
}

bool Animation::play() { return clip ? play(clip->name) : false; }

void Animation::stop() {
    for (auto& [n, s] : states_) {
        s.enabled = false;
        s.time = 0;
    }
    ++serial_;
}

void Animation::stop(const std::string& name) {
    if (AnimationState* s = state(name)) {
        s->enabled = false;
        s->time = 0;
        ++serial_;
    }
}

// Does not build states: one not built yet cannot be playing.
bool Animation::isPlaying() const {
    for (const auto& [n, s] : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::isPlaying(const std::string& name) const {
    auto it = states_.find(name);
    return it != states_.end() && it->second.enabled;
}

void Animation::setWrapMode(WrapMode m) {
    buildStates();
    wrapMode_ = m;
    // Replaces modes set on single states as well; Default hands the choice back to each clip.
    for (auto& [n, s] : states_) s.wrapMode = m;
}

void Animation::sample(const AnimationState& s, double time) {
    if (!s.clip || s.clip->curves.empty()) return;
    // Kept by clip, so two states of one clip share their bindings. These hold pointers to the
    // clip's curves, which must not be moved or resized after the first sampling.
    auto& b = bindings_[s.clip.get()];
    if (!b) {
        // Bound once per clip: sampling then only reads keys and writes values.
        std::vector<animation_curves::CurveSet> sets{{&s.name, &s.clip->curves, nullptr}};
        b = std::make_shared<animation_curves::Bindings>(*gameObject(), sets, s.clip->reportedTargets);
    }
    // One sample of set 0 at full weight, which apply() sets directly, without blending.
    animation_curves::Sample one{0, animation_curves::clipTime(time, s.length(), s.effectiveWrapMode()), 1};
    b->apply(&one, 1);
}

void Animation::advance(float dt) {
    SceneObject* o = gameObject();
    if (!o) return;
    Ref<SceneObject> self(o);
    // A copy of the names, each looked up again, because an event handler may add clips while this
    // loop runs.
    for (const std::string& name : std::vector<std::string>(order_)) {
        auto it = states_.find(name);
        if (it == states_.end() || !it->second.enabled) continue;
        AnimationState& s = it->second;
        double d = static_cast<double>(dt) * s.speed;
        // A step of zero or less moves no time and fires nothing, but the curves are still
        // written.
        if (d <= 0) {
            sample(s, s.time);
            continue;
        }
        WrapMode mode = s.effectiveWrapMode();
        bool loops = mode == WrapMode::Loop || mode == WrapMode::PingPong;
        double from = s.time, to = s.time + d;
        auto hits = s.clip ? animation_events::crossings(s.clip->events, s.length(), loops, from, to, s.fromStart)
                           : std::vector<animation_events::Crossing>{};
        // Cleared only after crossings() has read it, so the event at the start fires once.
        s.fromStart = false;
        s.time = to;
        // A clip that plays once ends on its last keys, which then stay.
        sample(s, s.time);
        // After sampling, or the rewound time would show the first keys; before the events, so a
        // handler already finds the state stopped and can play it again from 0.
        if (mode == WrapMode::Once && s.time >= s.length()) {
            s.enabled = false;
            s.time = 0;
        }
        std::uint64_t serial = serial_;
        std::string clipName = s.name;
        for (const auto& h : hits) {
            // A handler may have destroyed the object or called play() or stop(): the remaining
            // events belong to playback that is over and are dropped, as are the remaining states.
            if (!self || serial_ != serial) return;
            animation_events::fire(*o, *h.event, clipName);
        }
        if (serial_ != serial) return;
    }
}

namespace {

// An unknown word counts as "default" and is not reported.
WrapMode wrapFrom(const std::string& w) {
    if (w == "once") return WrapMode::Once;
    if (w == "loop") return WrapMode::Loop;
    if (w == "pingPong") return WrapMode::PingPong;
    if (w == "clampForever") return WrapMode::ClampForever;
    return WrapMode::Default;
}

// "animationClip":
//   {"length": 1.5, "wrapMode": "default" | "once" | "loop" | "pingPong" | "clampForever",
//    "events": [{"time": 0.5, "method": "attiva"} plus one of "int": 3, "float": 0.5,
//               "string": "text" or "object": "Proiettili/shot1" (a template path)],
//    "curves": [<curves, see animation_internal.h>]}
// Without a length a clip with curves lasts to its last key.
// A length outside 0.001..3600 seconds is an error.
std::shared_ptr<Resource> loadClip(const Json& j, const ResourceLoadContext& ctx) {
    auto c = std::make_shared<AnimationClip>();
    c->length = j.value("length", 1.0f);
    if (std::string e = animation_events::lengthError(c->length); !e.empty()) {
        ctx.error("clip " + e);
        c->length = 1;
    }
    c->wrapMode = wrapFrom(j.value("wrapMode", std::string("default")));
    for (const Json& e : j.value("events", Json::array())) c->events.push_back(animation_events::parse(e));
    if (j.contains("curves")) {
        c->curves = animation_curves::parseCurves(j.at("curves"), ctx, "clip");
        // If the last key is at 0, or no curve could be read, the length stays 1.
        if (!j.contains("length"))
            if (float t = animation_curves::lastKeyTime(c->curves); t > 0) c->length = t;
    }
    return c;
}

}  // namespace

ENGINE_REGISTER_RESOURCE(AnimationClip, "animationClip", loadClip);

ENGINE_REGISTER_COMPONENT(Animation, r) {
    r.field("clip", &Animation::clip);
    r.field("clips", &Animation::clips);
    r.field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace engine
