#pragma once
// The runtime: clock, time scale, scene objects and the frame loop. One Game is
// current at a time; game code reaches it through static accessors. Tests make
// their own Game and step it on a manual clock.
//
// A frame: input poll; the physics steps due on the fixed 0.02 s of game time
// (each: physics-step methods, simulation and contacts, routines waiting a
// step); per-frame methods; routines waiting a frame, seconds or a condition;
// due delayed calls; animation; late per-frame methods; visibility and
// rendering; due scene swaps, then end-of-frame destroys.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/json_value.h"
#include "engine/scene_object.h"

namespace engine {

struct GameState;

// A JSON value of the settings that counts its assignments, so that a reader
// may take it again only after one. Once a writable reference to it has been
// handed out it may change at any time, and says so.
class WatchedJson {
public:
    WatchedJson() = default;
    WatchedJson(const WatchedJson& o) : v_(o.v_) {}
    WatchedJson& operator=(const WatchedJson& o) {
        v_ = o.v_;
        ++assignments_;
        return *this;
    }
    WatchedJson& operator=(const Json& j) {
        v_ = j;
        ++assignments_;
        return *this;
    }
    WatchedJson& operator=(Json&& j) {
        v_ = std::move(j);
        ++assignments_;
        return *this;
    }
    Json& get() {
        writable_ = true;
        return v_.get();
    }
    const Json& get() const { return v_.get(); }
    operator const Json&() const { return v_; }
    std::uint64_t assignments() const { return assignments_; }
    bool mayChangeUnseen() const { return writable_; }

private:
    JsonValue v_;
    std::uint64_t assignments_ = 0;
    bool writable_ = false;
};

// Project-wide settings; content loads them, tests may set them in code.
struct ProjectSettings {
    std::vector<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    std::string layers[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    std::vector<std::string> sortingLayers{"Default"};
    // Bit j of row i: layers i and j collide.
    std::uint32_t layerCollision[32];
    std::vector<std::string> buildScenes;
    WatchedJson input;  // buttons and axes, read by the input model
    Vector2 gravity2D{0, -9.81f};
    Vector3 gravity3D{0, -9.81f, 0};

    ProjectSettings();
    bool isTagDeclared(std::string_view t) const;
    void declareTag(std::string t);
    // -1 for an unknown name.
    int layerFromName(std::string_view name) const;
    int sortingLayerIndex(std::string_view name) const;
    bool layersCollide(int a, int b) const { return (layerCollision[a & 31] >> (b & 31)) & 1u; }
    void setLayersCollide(int a, int b, bool on);
};

// A part of the engine that joins the frame (physics, animation, input,
// rendering, audio, scenes). Modules register once with ENGINE_REGISTER_MODULE
// and every Game makes one of each.
class Module {
public:
    virtual ~Module() = default;
    virtual void inputPoll() {}
    // Simulation and contacts of one physics step; the physics-step methods have run.
    virtual void physicsStep(float dt) { (void)dt; }
    virtual void animationUpdate(float dt) { (void)dt; }
    // Visibility changes and drawing.
    virtual void render() {}
    // Scene swaps that are due; runs before the end-of-frame destroys.
    virtual void endOfFrame() {}
    // An object is about to be destroyed for good (after its call-backs).
    virtual void objectDestroyed(SceneObject& o) { (void)o; }

protected:
    Game& game() const { return *game_; }
    // A module with nothing to do at a hook (a kHook... bit, declared below) says so, and
    // the frame passes it over there until it says otherwise.
    void setHookIdle(unsigned hook, bool idle);
    // Every module idle at the hook gets a look again (input changed: the pollers see it).
    void wakeHook(unsigned hook);

private:
    friend class Game;
    Game* game_ = nullptr;
    std::size_t slot_ = 0;  // place among the runtime's modules
};

// The frame's hooks of a module, as bits.
enum ModuleHooks : unsigned {
    kHookInputPoll = 1u << 0,
    kHookPhysicsStep = 1u << 1,
    kHookAnimationUpdate = 1u << 2,
    kHookRender = 1u << 3,
    kHookEndOfFrame = 1u << 4,
    kHookObjectDestroyed = 1u << 5,
    kAllModuleHooks = (1u << 6) - 1,
};

namespace detail {
// The hooks a module class overrides: a hook it does not declare (nor a base
// between it and Module) names Module's own member. One it cannot be asked
// about counts as overridden.
template <class M>
constexpr unsigned moduleHooks() {
    unsigned h = kAllModuleHooks;
    auto drop = [&h](bool inherited, unsigned bit) {
        if (inherited) h &= ~bit;
    };
    if constexpr (requires { &M::inputPoll; })
        drop(std::is_same_v<decltype(&M::inputPoll), decltype(&Module::inputPoll)>, kHookInputPoll);
    if constexpr (requires { &M::physicsStep; })
        drop(std::is_same_v<decltype(&M::physicsStep), decltype(&Module::physicsStep)>, kHookPhysicsStep);
    if constexpr (requires { &M::animationUpdate; })
        drop(std::is_same_v<decltype(&M::animationUpdate), decltype(&Module::animationUpdate)>, kHookAnimationUpdate);
    if constexpr (requires { &M::render; }) drop(std::is_same_v<decltype(&M::render), decltype(&Module::render)>, kHookRender);
    if constexpr (requires { &M::endOfFrame; })
        drop(std::is_same_v<decltype(&M::endOfFrame), decltype(&Module::endOfFrame)>, kHookEndOfFrame);
    if constexpr (requires { &M::objectDestroyed; })
        drop(std::is_same_v<decltype(&M::objectDestroyed), decltype(&Module::objectDestroyed)>, kHookObjectDestroyed);
    return h;
}
}  // namespace detail

class ModuleRegistry {
public:
    struct Entry {
        std::type_index type;
        int order;
        std::unique_ptr<Module> (*make)();
        // The hooks the frame calls on it; a module left out of a hook's loop has nothing there.
        unsigned hooks = kAllModuleHooks;
    };
    static std::vector<Entry>& entries();
    template <class M>
    static bool add(int order) {
        entries().push_back({typeid(M), order, [] { return std::unique_ptr<Module>(new M()); }, detail::moduleHooks<M>()});
        return true;
    }
};

#define ENGINE_REGISTER_MODULE(Type, order) \
    [[maybe_unused]] static const bool engineModule_##Type = ::engine::ModuleRegistry::add<Type>(order)

class Game {
public:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Inline: the clock accessors below reach the runtime thousands of times a frame.
    static Game& current() {
        if (!current_) [[unlikely]] noCurrentGame();
        return *current_;
    }
    static Game* currentOrNull() { return current_; }

    // --- the clock ---
    // One frame that lasted realDelta seconds of real time.
    void step(float realDelta);
    void runFrames(int frames, float realDelta = 1.0f / 60.0f);
    // Frames of realDelta until realSeconds have passed.
    void runFor(float realSeconds, float realDelta = 1.0f / 60.0f);
    // Real time of a frame is capped, as a stalled frame must not run hundreds of steps.
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kFixedDeltaTime = 0.02f;

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s);
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realTime_; }
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    long long frameCount() const { return frame_; }
    long long physicsStepCount() const { return physicsSteps_; }
    bool inFixedStep() const { return inFixedStep_; }
    // The frame loop has ended its per-frame part for this frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- objects ---
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    // An object outside any scene: never active, never looked up, copied by instantiate.
    SceneObject* createTemplate(std::string name, SceneObject* parent = nullptr);
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // Every loaded object, inactive ones and templates included, in creation order.
    std::vector<SceneObject*> allObjects() const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (SceneObject* o : allObjects())
            if (!o->isTemplate() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* o : allObjects())
            if (!o->isTemplate() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Switches the roots on as one batch: every object that becomes active is
    // findable by name and tag before the first awake runs, as a scene load needs.
    void activateTogether(const std::vector<SceneObject*>& roots);
    void destroy(SceneObject* o, float delay = 0);
    void destroy(Component* c, float delay = 0);
    void destroyImmediate(SceneObject* o);
    void destroyImmediate(Component* c);
    std::size_t objectCount() const;

    // --- scenes (the scene manager builds on these) ---
    int activeSceneId() const { return activeScene_; }
    // New objects go to this scene.
    void setActiveSceneId(int id) { activeScene_ = id; }
    int newSceneId() { return ++lastScene_; }
    static constexpr int kPersistentScene = -1;
    void moveToScene(SceneObject* root, int sceneId);
    // Destroys at once every root object of the scene (and its children).
    void destroyScene(int sceneId);

    ProjectSettings& settings() { return settings_; }
    const ProjectSettings& settings() const { return settings_; }

    template <class M>
    M& module() const {
        // Every Game makes the registered modules in one order, so a type's
        // place in it is found once.
        static const std::size_t slot = moduleSlot(typeid(M));
        return static_cast<M&>(moduleAt(slot));
    }

    // --- used by components ---
    void scheduleInvoke(Component& c, const std::string& method, float delay, float rate);
    RoutineHandle startRoutine(Component& c, Routine r);
    // Runs one engine call-back; a throw is logged with the component's class and object.
    template <class F>
    void guarded(Component* c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportError(c, what, e.what());
        } catch (...) {
            reportError(c, what, "unknown error");
        }
    }
    void reportError(const Component* c, const char* what, const char* message);
    // Resumes a routine and tidies up after it; used by the waits.
    void resumeRoutine(const std::shared_ptr<RoutineState>& s);

private:
    friend class SceneObject;
    friend class Component;
    friend class Module;
    friend struct GameInternals;

    // A module type's place among the modules; SIZE_MAX when it is not registered.
    static std::size_t moduleSlot(std::type_index type);
    // The module at that place; throws std::logic_error for SIZE_MAX.
    Module& moduleAt(std::size_t slot) const;

    SceneObject* newObject(std::string name, SceneObject* parent, bool isTemplate);
    void index(SceneObject* o);
    void unindex(SceneObject* o);
    void updateActive(SceneObject* o);
    void preIndex(SceneObject* o, bool parentActive);
    void activate(SceneObject* o);
    void deactivate(SceneObject* o);
    void awakeAndEnable(Component* c);
    void disableComponent(Component* c);
    void queueStart(Component* c);
    void runStarts();
    void fixedStep();
    void runRoutines(bool fixedStepPass);
    // Files a suspended routine under what it waits for.
    void waitRoutine(std::shared_ptr<RoutineState> s);
    // Resumes a routine and tidies up after it; true when it waits again (not yet filed).
    bool resumeOnce(const std::shared_ptr<RoutineState>& s);
    // After a resume that threw, was stopped or returned: reports and ends it; false.
    bool endAfterResume(const std::shared_ptr<RoutineState>& s);
    bool routineReady(const std::shared_ptr<RoutineState>& s);
    void runInvokes();
    // The call-back is a template argument: each list's walk makes the virtual call directly.
    template <void (Component::*fn)()>
    void callEach(std::vector<Component*>& list, const char* what);
    void processDestroys();
    void destroyNow(SceneObject* o);
    void destroyNow(Component* c);
    void releaseComponent(Component* c);
    void compactLists();
    void stopRoutines(Component* c);
    SceneObject* instantiateImpl(const SceneObject& original, SceneObject* parent, const Vector3* position,
                                 const Quaternion* rotation);
    SceneObject* copyTree(const SceneObject& src, SceneObject* parent, RemapTable& map,
                          std::vector<std::pair<const Component*, Component*>>& comps, bool root);

    ProjectSettings settings_;
    float timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0, realTime_ = 0;
    float deltaTime_ = 0, unscaledDelta_ = 0;
    double fixedAccumulator_ = 0;
    long long frame_ = 0;
    long long physicsSteps_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;
    std::uint64_t nextId_ = 0;
    std::uint64_t invokeSeq_ = 0;
    int activeScene_ = 1;
    int lastScene_ = 1;

    // Containers, indexes, modules and the delayed-call and routine queues.
    std::unique_ptr<GameState> st_;
    Game* previous_ = nullptr;

    inline static Game* current_ = nullptr;
    [[noreturn]] static void noCurrentGame();
};

// Static clock accessors on the current runtime.
class Time {
public:
    static float deltaTime() { return Game::current().deltaTime(); }
    static float unscaledDeltaTime() { return Game::current().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return Game::kFixedDeltaTime; }
    static float time() { return static_cast<float>(Game::current().time()); }
    static double timeAsDouble() { return Game::current().time(); }
    static float unscaledTime() { return static_cast<float>(Game::current().unscaledTime()); }
    static float realtimeSinceStartup() { return static_cast<float>(Game::current().realtimeSinceStartup()); }
    static long long frameCount() { return Game::current().frameCount(); }
    static float timeScale() { return Game::current().timeScale(); }
    static void setTimeScale(float s) { Game::current().setTimeScale(s); }
};

}  // namespace engine
