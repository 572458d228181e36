#include "engine/animator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <typeinfo>

#include "animation_internal.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace engine {

// Ahead of the physics worlds: animators that run on physics steps move
// their objects before the simulation of the step.
ENGINE_REGISTER_MODULE(AnimationModule, 150);

void AnimationModule::animationUpdate(float dt) {
    std::erase_if(players, [](const Ref<Animation>& r) { return !r.alive(); });
    // Walked by place, not over a copy, and the dead leave the list as the walk
    // passes them: animators made by call-backs during the walk join the list's
    // end and wait for the next frame, and one destroyed meanwhile is found dead
    // at its turn (or leaves at the next frame's walk). Nothing is held across an
    // advance, which may grow the list.
    const std::size_t n = animators.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators[i].get();
        if (!a) continue;
        if (kept != i) animators[kept] = std::move(animators[i]);
        ++kept;
        if (!a->isActiveAndEnabled()) continue;
        if (a->updateMode == AnimatorUpdateMode::Normal) a->advance(dt);
        else if (a->updateMode == AnimatorUpdateMode::UnscaledTime) a->advance(game().unscaledDeltaTime());
    }
    if (kept != n)
        animators.erase(animators.begin() + static_cast<std::ptrdiff_t>(kept),
                        animators.begin() + static_cast<std::ptrdiff_t>(n));
    const std::size_t clips = players.size();
    for (std::size_t i = 0; i < clips; ++i)
        if (Animation* p = players[i].get(); p && p->isActiveAndEnabled()) p->advance(dt);
}

void AnimationModule::physicsStep(float dt) {
    // The list only grows between the frame's walks, which sweep out the dead: places hold.
    const std::size_t n = animators.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The mode first, which turns nearly every animator away, read once the
        // animator is known to be there; then the rest of the test of its reference.
        const Ref<Animator>& r = animators[i];
        const LifeToken* life = r.token().get();
        Animator* a = r.raw();
        if (!life || !life->alive || !a || a->updateMode != AnimatorUpdateMode::AnimatePhysics) continue;
        if (r.alive() && a->isActiveAndEnabled()) a->advance(dt);
    }
}

// ---------------------------------------------------------------- controller

float AnimatorState::clipTime(double playingTime) const {
    ClipTimeMemo& m = clipTimeMemo;
    if (playingTime == m.time && length == m.length && loop == m.loop) return m.clipTime;
    m = {playingTime, length,
         animation_curves::clipTime(playingTime, length, loop ? WrapMode::Loop : WrapMode::Once), loop};
    return m.clipTime;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- animator

namespace {
// The animator advanced last on this thread; cleared when it goes.
thread_local Animator* t_lastAdvanced = nullptr;
// The numbers of the look-ahead lists, from 1 (0 holds none).
std::atomic<std::uint64_t> g_lists{0};
}  // namespace

Animator::Animator() {
    std::fill(std::begin(ahead_), std::end(ahead_), this);
    std::fill(std::begin(mine_), std::end(mine_), this);
    list_ = ++g_lists;
}

Animator::Animator(const Animator& o)
    : Component(o), controller(o.controller), speed(o.speed), updateMode(o.updateMode), cullingMode(o.cullingMode) {
    std::fill(std::begin(ahead_), std::end(ahead_), this);
    std::fill(std::begin(mine_), std::end(mine_), this);
    list_ = ++g_lists;
}

Animator::~Animator() {
    if (t_lastAdvanced == this) t_lastAdvanced = nullptr;
}

void Animator::listHotLines() {
    const void* lines[kLookAheadLines + 4] = {this, &controller, &current_, &boundFor_};
    int n = 4;
    if (bindings_) n += bindings_->hotLines(lines + n, kLookAheadLines);
    // One address a line.
    int kept = 0;
    for (int i = 0; i < n && kept < kLookAheadLines; ++i) {
        auto line = reinterpret_cast<std::uintptr_t>(lines[i]) / 64;
        bool seen = false;
        for (int k = 0; k < kept && !seen; ++k) seen = reinterpret_cast<std::uintptr_t>(mine_[k]) / 64 == line;
        if (!seen) mine_[kept++] = lines[i];
    }
    std::fill(mine_ + kept, std::end(mine_), this);
    list_ = ++g_lists;
}

inline void Animator::lookAhead() {
#pragma GCC unroll 16
    for (const void* p : ahead_) __builtin_prefetch(p, 1);
    if (Animator* before = t_lastAdvanced; before && before != this && before->aheadList_ != list_) [[unlikely]] {
        std::memcpy(before->ahead_, mine_, sizeof(mine_));
        before->aheadList_ = list_;
    }
    t_lastAdvanced = this;
}

void Animator::awake() { gameObject()->game().module<AnimationModule>().animators.emplace_back(this); }

// Switching the object or the animator off forgets the state: it starts over
// from the default state when it comes back, as pooled effects expect.
void Animator::onDisable() { initialised_ = false; }

void Animator::setController(std::shared_ptr<AnimatorController> c) {
    controller = std::move(c);
    initialised_ = false;
}

void Animator::initialise() const {
    initialised_ = true;
    initFor_ = controller.get();
    ++serial_;
    inTransition_ = false;
    current_ = {};
    next_ = {};
    values_.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) values_.push_back(p.defaultValue);
    int s = controller->defaultState.empty() ? -1 : controller->stateIndex(controller->defaultState);
    if (s < 0 && !controller->states.empty()) s = 0;
    if (s >= 0) enterState(current_, s, 0);
}

// The clip time AnimatorState::clipTime gives. A looping state keeps the
// start of the lap it is in: while the time is well inside that lap (far
// beyond the rounding of a division) the whole laps are known without one.
[[gnu::always_inline]] inline float Animator::clipTimeOf(Playing& p) const {
    const AnimatorState& st = controller->states[static_cast<std::size_t>(p.state)];
    if (p.lapState == p.state && p.lapLength == st.length && st.loop && p.time > 0) [[likely]] {
        double r = p.time - p.lapStart, margin = p.time * 0x1p-40;
        if (r >= margin && r <= static_cast<double>(st.length) - margin) [[likely]]
            return static_cast<float>(r);
    }
    return newLap(p, st);
}

float Animator::newLap(Playing& p, const AnimatorState& st) const {
    float c = st.clipTime(p.time);
    double L = st.length;
    if (st.loop && L > 0 && p.time > 0) {
        // The laps as the wrap counts them.
        double q = p.time / L;
        double laps = q < 9007199254740992.0 ? static_cast<double>(static_cast<std::int64_t>(q)) : std::floor(q);
        p.lapState = p.state;
        p.lapLength = st.length;
        p.lapStart = p.time < L ? 0.0 : laps * L;
    }
    return c;
}

void Animator::enterState(Playing& p, int state, double time) const {
    p.state = state;
    p.time = time;
    p.fromStart = true;
    p.lapState = -1;
    ++serial_;
}

int Animator::resolveLayer(int layer, const std::string& state) const {
    if (layer == -1 || layer == 0) return 0;
    Log::warning("Animator on '" + name() + "' has no layer " + std::to_string(layer) + " to play '" + state + "'");
    return -1;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    ensureInit();
    if (!controller) {
        Log::warning("Animator on '" + name() + "' has no controller to play '" + state + "'");
        return;
    }
    if (resolveLayer(layer, state) < 0) return;
    int s = controller->stateIndex(state);
    if (s < 0) {
        Log::warning("Animator on '" + name() + "': state '" + state + "' could not be found");
        return;
    }
    inTransition_ = false;
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (current_.state != s) enterState(current_, s, 0);
        return;
    }
    float L = controller->states[static_cast<std::size_t>(s)].length;
    enterState(current_, s, static_cast<double>(normalizedTime) * L);
}

void Animator::playInFixedTime(const std::string& state, int layer, float fixedTime) {
    if (std::isinf(fixedTime) && fixedTime < 0) {
        play(state, layer);
        return;
    }
    float L = 1;
    if (controller)
        if (int s = controller->stateIndex(state); s >= 0) L = controller->states[static_cast<std::size_t>(s)].length;
    play(state, layer, L > 0 ? fixedTime / L : 0);
}

bool Animator::hasState(int layer, std::string_view name) const {
    return (layer == 0 || layer == -1) && controller && controller->stateIndex(name) >= 0;
}

AnimatorStateInfo Animator::info(const Playing& p) const {
    AnimatorStateInfo i;
    if (!controller || p.state < 0) return i;
    const AnimatorState& st = controller->states[static_cast<std::size_t>(p.state)];
    i.name = st.name;
    i.length = st.length;
    i.loop = st.loop;
    i.speed = st.speed * speed;
    i.normalizedTime = st.length > 0 ? static_cast<float>(p.time / st.length) : 0.0f;
    return i;
}

AnimatorStateInfo Animator::getCurrentAnimatorStateInfo(int layer) const {
    ensureInit();
    return layer == 0 ? info(current_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::getNextAnimatorStateInfo(int layer) const {
    ensureInit();
    return layer == 0 && inTransition_ ? info(next_) : AnimatorStateInfo{};
}

std::vector<AnimatorClipInfo> Animator::getCurrentAnimatorClipInfo(int layer) const {
    ensureInit();
    if (layer != 0 || !controller || current_.state < 0) return {};
    const AnimatorState& st = controller->states[static_cast<std::size_t>(current_.state)];
    float w = inTransition_ && transitionDuration_ > 0 ? 1 - std::min(1.0f, transitionElapsed_ / transitionDuration_) : 1;
    return {{st.clipName.empty() ? st.name : st.clipName, w}};
}

bool Animator::isInTransition(int layer) const {
    ensureInit();
    return layer == 0 && inTransition_;
}

float* Animator::parameter(std::string_view n, const char* what) const {
    ensureInit();
    int i = controller ? controller->parameterIndex(n) : -1;
    if (i < 0) {
        Log::warning(std::string(what) + ": parameter '" + std::string(n) + "' does not exist on the animator of '" +
                     name() + "'");
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(i)];
}

void Animator::setTrigger(std::string_view n) {
    if (float* v = parameter(n, "setTrigger")) *v = 1;
}
void Animator::resetTrigger(std::string_view n) {
    if (float* v = parameter(n, "resetTrigger")) *v = 0;
}
void Animator::setBool(std::string_view n, bool b) {
    if (float* v = parameter(n, "setBool")) *v = b ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view n) const {
    float* v = parameter(n, "getBool");
    return v && *v != 0;
}
void Animator::setFloat(std::string_view n, float f) {
    if (float* v = parameter(n, "setFloat")) *v = f;
}
float Animator::getFloat(std::string_view n) const {
    float* v = parameter(n, "getFloat");
    return v ? *v : 0.0f;
}
void Animator::setInteger(std::string_view n, int i) {
    if (float* v = parameter(n, "setInteger")) *v = static_cast<float>(i);
}
int Animator::getInteger(std::string_view n) const {
    float* v = parameter(n, "getInteger");
    return v ? static_cast<int>(*v) : 0;
}

bool Animator::isCulled() const {
    if (cullingMode != AnimatorCullingMode::CullCompletely) return false;
    SceneObject* o = gameObject();
    if (!o) return true;
    // The renderer seen last, while it is still seen and the search would
    // still reach it (every object from it up to this one is looked in),
    // answers at once: only whether there is one counts.
    if (const Renderer* r = seen_.get(); r && r->isVisible()) {
        const SceneObject* at = r->gameObject();
        while (at && at != o && (at->activeInHierarchy() || at->isTemplate())) at = at->parent();
        if (at == o && (o->activeInHierarchy() || o->isTemplate())) return false;
    }
    auto visible = [](const Renderer& v) { return v.isVisible(); };
    Renderer* r = o->findComponentInChildren<Renderer>(visible);
    if (r != seen_.get()) seen_ = r;
    return !r;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        int i = controller->parameterIndex(c.parameter);
        if (i < 0) return false;
        float v = values_[static_cast<std::size_t>(i)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorCondition::Mode::If: ok = v != 0; break;
            case AnimatorCondition::Mode::IfNot: ok = v == 0; break;
            case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
            case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
            case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
            case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::startTransition() {
    if (controller->transitions.empty()) return;
    const AnimatorState& st = controller->states[static_cast<std::size_t>(current_.state)];
    float nt = st.length > 0 ? static_cast<float>(current_.time / st.length) : 0.0f;
    // Transitions from any state are looked at first.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller->transitions) {
            bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            if (!fromAny && t.from != st.name) continue;
            int to = controller->stateIndex(t.to);
            if (to < 0) continue;
            if (fromAny && to == current_.state && !t.canTransitionToSelf) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (t.hasExitTime && nt < t.exitTime) continue;
            if (!conditionsHold(t)) continue;
            for (const AnimatorCondition& c : t.conditions) {
                int i = controller->parameterIndex(c.parameter);
                if (controller->parameters[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
                    values_[static_cast<std::size_t>(i)] = 0;
            }
            if (t.duration <= 0) {
                enterState(current_, to, 0);
            } else {
                enterState(next_, to, 0);
                inTransition_ = true;
                transitionElapsed_ = 0;
                transitionDuration_ = t.duration;
            }
            return;
        }
    }
}

void Animator::collectHits(const AnimatorState& st, const Playing& p, double to, std::vector<Hit>& hits) {
    for (const auto& c : animation_events::crossings(st.events, st.length, st.loop, p.time, to, p.fromStart))
        hits.push_back({&st, c.time, c.event});
}

inline void Animator::advance(Playing& p, double d, std::vector<Hit>& hits) {
    const AnimatorState& st = controller->states[static_cast<std::size_t>(p.state)];
    double to = p.time + d * st.speed;
    if (d > 0 && !st.events.empty()) collectHits(st, p, to, hits);
    p.time = std::max(0.0, to);
    p.fromStart = false;
}

// The current state's time moved on by d, with no event to fire.
[[gnu::always_inline]] inline void Animator::moveOn(const AnimatorState& st, double d) {
    current_.time = std::max(0.0, current_.time + d * st.speed);
    current_.fromStart = false;
}

void Animator::advance(float dt) {
    lookAhead();
    // The usual frame, in a few tests: one state, bound, with nothing to fire
    // and no transitions to look at, moving on.
    const AnimatorController* c = controller.get();
    if (initialised_ && initFor_ == c && c && current_.state >= 0 && !inTransition_ &&
        cullingMode != AnimatorCullingMode::CullCompletely && c->transitions.empty() && boundFor_.get() == c)
        [[likely]] {
        double d = static_cast<double>(dt) * speed;
        const AnimatorState& st = c->states[static_cast<std::size_t>(current_.state)];
        if (d != 0 && st.events.empty()) [[likely]] {
            moveOn(st, d);
            if (bindings_) bindings_->apply(current_.state, clipTimeOf(current_));
            return;
        }
    }
    advanceFrame(dt);
}

void Animator::advanceFrame(float dt) {
    ensureInit();
    if (!controller || current_.state < 0) return;
    if (cullingMode == AnimatorCullingMode::CullCompletely && isCulled()) return;
    double d = static_cast<double>(dt) * speed;
    // Frozen at speed 0 or time scale 0: no time, no transitions, no events;
    // the curves hold where they are.
    if (d == 0) {
        sample();
        return;
    }
    if (!inTransition_ && !controller->transitions.empty()) startTransition();
    if (!inTransition_) {
        const AnimatorState& st = controller->states[static_cast<std::size_t>(current_.state)];
        if (st.events.empty()) {
            // One state with nothing to fire, the usual frame.
            moveOn(st, d);
            if (boundFor_ == controller) [[likely]] {
                if (bindings_) bindings_->apply(current_.state, clipTimeOf(current_));
                return;
            }
            sample();
            return;
        }
    }
    std::vector<Hit> hits;
    advance(current_, d, hits);
    if (inTransition_) {
        advance(next_, d, hits);
        transitionElapsed_ += static_cast<float>(std::fabs(d));
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            inTransition_ = false;
        }
    }
    sample();
    if (hits.empty()) return;
    SceneObject* o = gameObject();
    Ref<SceneObject> self(o);
    std::uint64_t serial = serial_;
    auto keep = controller;  // an event may swap the controller
    for (const Hit& h : hits) {
        if (!self || !self->activeInHierarchy() || serial_ != serial) return;
        animation_events::fire(*o, *h.event, h.state->clipName.empty() ? h.state->name : h.state->clipName);
    }
}

// Bound once per controller: sampling then only reads keys and writes values.
void Animator::bind() {
    boundFor_ = controller;
    bindings_.reset();
    bool any = false;
    std::vector<animation_curves::CurveSet> sets;
    for (const AnimatorState& st : controller->states) {
        if (!st.sharedValues.memo) st.sharedValues.memo = std::make_shared<animation_curves::SharedFrame>();
        sets.push_back({st.clipName.empty() ? &st.name : &st.clipName, &st.curves, st.sharedValues.memo});
        any = any || !st.curves.empty();
    }
    if (any && gameObject())
        bindings_ = std::make_shared<animation_curves::Bindings>(*gameObject(), sets, controller->reportedTargets);
    listHotLines();
}

void Animator::sample() {
    if (boundFor_ != controller) [[unlikely]]
        bind();
    if (!bindings_) return;
    if (!inTransition_) {
        bindings_->apply(current_.state, clipTimeOf(current_));
        return;
    }
    float toNext = transitionDuration_ > 0 ? std::min(1.0f, transitionElapsed_ / transitionDuration_) : 0;
    animation_curves::Sample samples[2] = {{current_.state, clipTimeOf(current_), 1 - toNext},
                                           {next_.state, clipTimeOf(next_), toNext}};
    bindings_->apply(samples, 2);
}

// ---------------------------------------------------------------- content

namespace {

AnimatorCondition::Mode conditionMode(const std::string& m, const ResourceLoadContext& ctx) {
    using M = AnimatorCondition::Mode;
    if (m == "if") return M::If;
    if (m == "ifNot") return M::IfNot;
    if (m == "greater") return M::Greater;
    if (m == "less") return M::Less;
    if (m == "equals") return M::Equals;
    if (m == "notEqual") return M::NotEqual;
    ctx.error("unknown condition mode \"" + m + "\"");
    return M::If;
}

AnimatorParameterType parameterType(const std::string& t, const ResourceLoadContext& ctx) {
    if (t == "float") return AnimatorParameterType::Float;
    if (t == "int") return AnimatorParameterType::Int;
    if (t == "bool") return AnimatorParameterType::Bool;
    if (t == "trigger") return AnimatorParameterType::Trigger;
    ctx.error("unknown parameter type \"" + t + "\"");
    return AnimatorParameterType::Float;
}

// "animatorController":
//   {"defaultState": "idle" (default: the first state),
//    "parameters": [{"name": "isDisplayed", "type": "float" | "int" | "bool" | "trigger", "default": 0}],
//    "states": [{"name": "idle", "length": 1.0, "loop": true, "speed": 1, "clip": "idle_clip",
//                "events": [<animation event as in "animationClip">],
//                "curves": [<curves as in "animationClip">] (length: the last key's time when none is given)}
//               or {"name": "run", "motion": "Anim/run"} or {"name": "run", "clip": "Anim/run"}
//               (a clip named by a path with '/': an animationClip resource giving the clip
//               name, length, loop, events and curves; the other keys override it)],
//    "transitions": [{"from": "idle" | "any", "to": "run",
//                     "conditions": [{"parameter": "go", "mode": "if" | "ifNot" | "greater" |
//                                     "less" | "equals" | "notEqual", "threshold": 0}],
//                     "hasExitTime": false, "exitTime": 1, "duration": 0.25,
//                     "canTransitionToSelf": false}]}
// A state length outside 0.001..3600 seconds or a speed outside -100..100 is an error.
std::shared_ptr<Resource> loadController(const Json& j, const ResourceLoadContext& ctx) {
    auto c = std::make_shared<AnimatorController>();
    c->defaultState = j.value("defaultState", std::string());
    for (const Json& p : j.value("parameters", Json::array())) {
        AnimatorParameter ap;
        ap.name = p.at("name").get<std::string>();
        ap.type = parameterType(p.value("type", std::string("float")), ctx);
        if (p.contains("default")) {
            const Json& d = p.at("default");
            ap.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
        }
        c->parameters.push_back(std::move(ap));
    }
    for (const Json& s : j.value("states", Json::array())) {
        AnimatorState st;
        st.name = s.at("name").get<std::string>();
        // "motion", or "clip" naming a clip file by path: the clip's name,
        // length, loop, events and curves, which the state's own keys override.
        std::string motion = s.value("motion", std::string());
        bool clipIsPath = false;
        if (motion.empty() && s.contains("clip")) {
            std::string c = s.at("clip").get<std::string>();
            clipIsPath = c.find('/') != std::string::npos;
            if (clipIsPath) motion = c;
        }
        if (!motion.empty()) {
            const std::string& path = motion;
            auto clip = ctx.resolve ? std::dynamic_pointer_cast<AnimationClip>(ctx.resolve(typeid(AnimationClip), path))
                                    : nullptr;
            if (clip) {
                st.clipName = clip->name;
                st.length = clip->length;
                st.loop = clip->wrapMode == WrapMode::Loop || clip->wrapMode == WrapMode::PingPong;
                st.events = clip->events;
                st.curves = clip->curves;
            } else {
                ctx.error("state \"" + st.name + "\": clip \"" + path + "\" not found");
            }
        }
        if (s.contains("clip") && !clipIsPath) st.clipName = s.at("clip").get<std::string>();
        if (st.clipName.empty()) st.clipName = st.name;
        if (s.contains("curves")) {
            st.curves = animation_curves::parseCurves(s.at("curves"), ctx, "state \"" + st.name + "\"");
            // Without a length the state lasts to its last key.
            if (!s.contains("length") && motion.empty())
                if (float t = animation_curves::lastKeyTime(st.curves); t > 0) st.length = t;
        }
        st.length = s.value("length", st.length);
        st.loop = s.value("loop", st.loop);
        st.speed = s.value("speed", 1.0f);
        if (s.contains("events")) {
            st.events.clear();
            for (const Json& e : s.at("events")) st.events.push_back(animation_events::parse(e));
        }
        // A bad value keeps the state, with the default, so that plays and
        // transitions naming it still work while the error is fixed.
        if (std::string e = animation_events::lengthError(st.length); !e.empty()) {
            ctx.error("state \"" + st.name + "\": " + e);
            st.length = 1;
        }
        if (std::string e = animation_events::speedError(st.speed); !e.empty()) {
            ctx.error("state \"" + st.name + "\": " + e);
            st.speed = 1;
        }
        c->states.push_back(std::move(st));
    }
    for (const Json& t : j.value("transitions", Json::array())) {
        AnimatorTransition tr;
        tr.from = t.value("from", std::string("any"));
        if (tr.from == "any") tr.from.clear();
        tr.to = t.at("to").get<std::string>();
        for (const Json& k : t.value("conditions", Json::array())) {
            AnimatorCondition cond;
            cond.parameter = k.at("parameter").get<std::string>();
            cond.mode = conditionMode(k.value("mode", std::string("if")), ctx);
            cond.threshold = k.value("threshold", 0.0f);
            tr.conditions.push_back(std::move(cond));
        }
        tr.hasExitTime = t.value("hasExitTime", false);
        tr.exitTime = t.value("exitTime", 1.0f);
        tr.duration = t.value("duration", 0.0f);
        tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
        if (c->stateIndex(tr.to) < 0) ctx.error("transition to unknown state \"" + tr.to + "\"");
        c->transitions.push_back(std::move(tr));
    }
    if (!c->defaultState.empty() && c->stateIndex(c->defaultState) < 0)
        ctx.error("unknown default state \"" + c->defaultState + "\"");
    return c;
}

}  // namespace

ENGINE_REGISTER_RESOURCE(AnimatorController, "animatorController", loadController);

ENGINE_REGISTER_COMPONENT(Animator, r) {
    r.field("controller", &Animator::controller);
    r.field("speed", &Animator::speed);
    r.field("updateMode", &Animator::updateMode);
    r.field("cullingMode", &Animator::cullingMode);
}

}  // namespace engine
