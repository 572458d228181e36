#pragma once
// Base class of everything attached to a scene object. The engine calls the
// virtual call-backs; the class registers itself (registry.h) so that content,
// delayed calls and messages can reach it by name.

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/object_ref.h"
#include "engine/registry.h"
#include "engine/routine.h"

namespace engine {

class SceneObject;
class Game;
struct ClassInfo;
struct DelayedCall;
struct ComponentTimers;

// Contact and hit records, defined by the physics headers.
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public EngineObject {
public:
    Component();
    // A copy gets a new identity and no owner; instantiate attaches it.
    Component(const Component& o);
    Component& operator=(const Component& o) {
        enabled_ = o.enabled_;
        return *this;
    }
    ~Component() override;

    // Components of one size are carved in creation order from shared runs
    // of memory, so that the frame's walks over them read memory that lies
    // together (see component.cpp).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

    // --- call-backs ---
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void onTriggerStay2D(Collider2D& other) { (void)other; }
    virtual void onTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void onCollisionEnter2D(Collision2D& c) { (void)c; }
    virtual void onCollisionStay2D(Collision2D& c) { (void)c; }
    virtual void onCollisionExit2D(Collision2D& c) { (void)c; }
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(Collision& c) { (void)c; }
    virtual void onCollisionStay(Collision& c) { (void)c; }
    virtual void onCollisionExit(Collision& c) { (void)c; }
    virtual void onControllerColliderHit(ControllerColliderHit& hit) { (void)hit; }
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}

    // --- identity ---
    // The owning object; null for a component made by plain construction.
    SceneObject* gameObject() const { return owner_; }
    // The owning object, or MissingReferenceError when there is none.
    // Inline: game code reaches its object this way many times a frame. An
    // attached component's life ends only where destroyed_ is set with it, so
    // the flag beside the owner answers without reading the life token's memory.
    [[gnu::always_inline]] SceneObject& object() const {
        if (!owner_ || destroyed_) [[unlikely]]
            missingObject();
        return *owner_;
    }
    // Final, so that a reference to a component tests its target without a virtual call.
    bool isPresent() const final { return owner_ && EngineObject::isPresent(); }
    const std::string& className() const;
    const ClassInfo& classInfo() const;
    // The call-backs the class overrides (CallbackFlags); none for a plain construction.
    unsigned callbackFlags() const { return info_ ? info_->callbacks : 0; }
    // "ClassName on 'object name'", for messages.
    std::string describe() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // --- delayed calls by method name (game time) ---
    void invoke(const std::string& method, float delay);
    void invokeRepeating(const std::string& method, float delay, float rate);
    void cancelInvoke();
    void cancelInvoke(const std::string& method);
    bool isInvoking() const;
    bool isInvoking(const std::string& method) const;
    // Calls a registered method now; false (and a log line) when the class has no such method.
    bool callMethod(const std::string& method, const Arg& arg = {});

    // --- routines ---
    RoutineHandle startRoutine(Routine r);
    void stopRoutine(RoutineHandle& h);
    void stopAllRoutines();

    // --- shortcuts to the owner ---
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    void sendMessage(const std::string& method, const Arg& arg = {}) const;
    // Defined with the scene object; a plain construction answers "" and "Untagged".
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

private:
    friend class SceneObject;
    friend class Game;
    friend struct GameInternals;
    SceneObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable not yet
    bool destroyed_ = false;
    // Pending delayed calls and running routines, made on first use: most
    // components have none, and a small component keeps the frame's walks
    // over memory short.
    std::unique_ptr<ComponentTimers> timers_;
    ComponentTimers& timers();
    [[noreturn]] static void missingObject();
    static const std::string& noName();
    static const std::string& untagged();
};

}  // namespace engine

// The component's template shortcuts are defined with the scene object.
#include "engine/scene_object.h"
