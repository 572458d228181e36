#pragma once
// Animation state players. A controller (content) lists states (name, length,
// loop, speed, events), parameters and simple transitions; an Animator plays
// it on one layer, layer 0. Events follow the rules of animation.h; they also
// stop while the animator's speed is 0, while the time scale is 0 in the
// normal update mode, and while the animator is culled.
//
// Playing a state without a start time leaves a state that is already
// current running where it is; playing it from a start time restarts it.
// Normalised time is 0 at a state's start and 1 at its end, and grows past 1
// once the state has played through or looped.

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation.h"
#include "engine/component.h"
#include "engine/resources.h"

namespace engine {

class Renderer;

namespace animation_curves {
struct SharedFrame;
}

struct AnimatorState {
    std::string name;
    std::string clipName;  // the clip it plays; the state's name when content gives none
    float length = 1;      // seconds
    bool loop = false;
    float speed = 1;       // multiplies the animator's speed
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurve> curves;  // sampled at the state's time every frame

    // The time within the clip for a playing time that grows past its length.
    float clipTime(double playingTime) const;

    // The last answer of clipTime() and what it was worked out for: the
    // animators of a crowd that entered the state together ask for the same
    // times, one after the other.
    struct ClipTimeMemo {
        double time = std::numeric_limits<double>::quiet_NaN();
        float length = 0, clipTime = 0;
        bool loop = false;
    };
    mutable ClipTimeMemo clipTimeMemo;

    // The values of the curves at the clip time a crowd of animators in step
    // asks for, worked out by one of them and only written by the others.
    // A copy of the state starts without them: its curves may be changed.
    class SharedValues {
    public:
        SharedValues() = default;
        SharedValues(const SharedValues&) noexcept {}
        SharedValues(SharedValues&&) noexcept = default;
        SharedValues& operator=(const SharedValues&) noexcept {
            memo.reset();
            return *this;
        }
        SharedValues& operator=(SharedValues&&) noexcept = default;
        ~SharedValues() = default;
        std::shared_ptr<animation_curves::SharedFrame> memo;  // made when the state is first bound
    };
    mutable SharedValues sharedValues;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the source state's
    // normalised time reaches it; one without conditions needs one.
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds of blending; 0 switches at once
    bool canTransitionToSelf = false;
};

class AnimatorController : public Resource {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state
    // Target paths already reported missing, so that each shows once in the log.
    mutable std::set<std::string> reportedTargets;

    // -1 when there is none.
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;
};

struct AnimatorStateInfo {
    std::string name;  // empty when nothing plays
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;
    float speed = 1;
    bool isName(std::string_view n) const { return !name.empty() && name == n; }
};

struct AnimatorClipInfo {
    std::string clipName;
    float weight = 1;
};

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

class Animator : public Component {
public:
    Animator();
    // A copy has the controller and settings and starts from the default state.
    Animator(const Animator& o);
    Animator& operator=(const Animator&) = delete;
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Cull completely: no time and no events while none of the renderers of
    // the object and its children is visible.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    void setController(std::shared_ptr<AnimatorController> c);

    // Layer -1 means the layer that holds the state, which is layer 0. From a
    // normalised time, restarting a state that is already current; without
    // one (-infinity) a current state goes on.
    void play(const std::string& state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // From a time in seconds; without one (-infinity) a current state goes on.
    void playInFixedTime(const std::string& state, int layer = -1,
                         float fixedTime = -std::numeric_limits<float>::infinity());
    bool hasState(int layer, std::string_view name) const;

    AnimatorStateInfo getCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo getNextAnimatorStateInfo(int layer) const;
    std::vector<AnimatorClipInfo> getCurrentAnimatorClipInfo(int layer) const;
    bool isInTransition(int layer) const;
    int layerCount() const { return 1; }

    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setBool(std::string_view name, bool v);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float v);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int v);
    int getInteger(std::string_view name) const;

    // Ends the replay of a recording; there is no recorder, so normal play goes on.
    void stopPlayback() {}
    bool isCulled() const;

    // Advances by dt seconds of the update mode's clock (times the speeds),
    // runs transitions and fires events. The frame calls it.
    void advance(float dt);

    void awake() override;
    void onDisable() override;

private:
    struct Playing {
        double time = 0;
        int state = -1;
        bool fromStart = false;
        // The start of the lap a looping state was found in last, and for
        // which state and length.
        int lapState = -1;
        float lapLength = 0;
        double lapStart = 0;
    };
    float clipTimeOf(Playing& p) const;
    // The clip time at the start of a lap (or of the state), noting the lap.
    [[gnu::noinline]] float newLap(Playing& p, const AnimatorState& st) const;
    // Cheap enough for every call: the set-up itself runs on the first use and after a change of controller.
    void ensureInit() const {
        if (!initialised_ || initFor_ != controller.get()) [[unlikely]]
            initialise();
    }
    void initialise() const;
    void enterState(Playing& p, int state, double time) const;
    void startTransition();
    bool conditionsHold(const AnimatorTransition& t) const;
    float* parameter(std::string_view name, const char* what) const;
    struct Hit {
        const AnimatorState* state;
        double time;
        const AnimationEvent* event;
    };
    // Moves a state's time on by d times its speed, collecting the events crossed.
    void advance(Playing& p, double d, std::vector<Hit>& hits);
    static void collectHits(const AnimatorState& st, const Playing& p, double to, std::vector<Hit>& hits);
    // Every other frame: the set-up, transitions, events, cross-fades, a stop.
    [[gnu::noinline]] void advanceFrame(float dt);
    void moveOn(const AnimatorState& st, double d);
    void sample();
    void bind();
    AnimatorStateInfo info(const Playing& p) const;
    int resolveLayer(int layer, const std::string& state) const;

    // What every frame reads comes first, together, with the look-ahead lists
    // after it.
    mutable bool initialised_ = false;
    mutable bool inTransition_ = false;
    mutable const AnimatorController* initFor_ = nullptr;
    mutable Playing current_;
    // The controller's curves bound to this object's tree, one set per state.
    std::shared_ptr<animation_curves::Bindings> bindings_;
    std::shared_ptr<const AnimatorController> boundFor_;

    // The frame advances its animators in the same order every time: each
    // keeps the memory the one that came after it read last time, and has it
    // fetched while it works itself. Only addresses: nothing is read there.
    // A fixed number, so that handing them on and fetching them takes no
    // loop; places with nothing to fetch hold the animator's own address.
    static constexpr int kLookAheadLines = 12;
    void lookAhead();
    void listHotLines();
    const void* ahead_[kLookAheadLines];
    const void* mine_[kLookAheadLines];  // this animator's own, for the one before it
    // Each list of mine_ has a number of its own, never given again: the one
    // before hands on a list only when the one it holds is not that one.
    std::uint64_t list_ = 0, aheadList_ = 0;

    // Transitions, parameters and events only.
    mutable Playing next_;
    mutable float transitionElapsed_ = 0, transitionDuration_ = 0;
    mutable std::vector<float> values_;
    mutable std::uint64_t serial_ = 0;  // grows on every change of state, so events of an old one stop
    // Culling only: the renderer found visible last.
    mutable Ref<Renderer> seen_;
};

}  // namespace engine
