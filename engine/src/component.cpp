/*
 * Gives components their memory, enabled state, delayed and named calls, and routines. Small
 * blocks come from a process-wide pool that keeps fresh memory apart by type but takes freed
 * blocks back by size alone, so a release must name the size that was asked for. Enabling, invokes
 * and routines are handed to the owner's Game; without an owner they only store the flag, or log
 * an error. Invokes and routines are listed in a timers block made on demand, so code that reads
 * it allows for null.
 */
#include "engine/component.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "game_internals.h"

namespace engine {

Component::Component() = default;
// Only the base part and the enabled flag come from the source; no other member of Component is
// copied.
Component::Component(const Component& o) : EngineObject(o), enabled_(o.enabled_) {}
Component::~Component() = default;

ComponentTimers& Component::timers() {
    if (!timers_) timers_ = std::make_unique<ComponentTimers>();
    return *timers_;
}

// ---------------------------------------------------------------- storage

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_PLAIN_COMPONENT_STORAGE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a compiler without __has_feature could not parse the call in the same
// condition.
#define ENGINE_PLAIN_COMPONENT_STORAGE 1
#endif
#endif

namespace {
#ifndef ENGINE_PLAIN_COMPONENT_STORAGE
// Fresh memory comes from runs, one per component type and size; freed blocks
// go to a free list per 16-byte size class and are reused by later components
// of that size. The runs are kept for the life of the process. Under AddressSanitizer components use the plain
// allocator, so that a use after destroy is still caught.
class ComponentStorage {
public:
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kLargest = 2048;
    static constexpr std::size_t kRun = 64 * 1024;

    // kind: the component's type when known, so that each type fills runs of
    // its own and a walk over one type's components reads them side by side.
    void* take(std::size_t size, const void* kind) {
        // Sizes above kLargest bypass the pool and its lock; give() makes the same choice from the
        // size it is told.
        if (size > kLargest) return ::operator new(size);
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<void*>& free = free_[(size + kGrain - 1) / kGrain];
        if (!free.empty()) {
            void* p = free.back();
            free.pop_back();
            return p;
        }
        // Rounds up to the grain: 40 bytes give (40 + 15) / 16 = 3 grains, a 48-byte block from
        // free list 3.
        std::size_t block = (size + kGrain - 1) / kGrain * kGrain;
        // A first request for this kind and block size creates a Run with null pointers, which the
        // test below sends to allocate memory.
        Run& r = runs_[{kind, block}];
        if (r.next + block > r.end) {
            // Runs start on a cache line, so a 64-byte component sits on one line.
            memory_.push_back(static_cast<char*>(::operator new(kRun, std::align_val_t(64))));
            // What was left of the old run, less than one block, stays unused.
            r.next = memory_.back();
            r.end = r.next + kRun;
        }
        void* p = r.next;
        r.next += block;
        return p;
    }

    void give(void* p, std::size_t size) {
        if (size > kLargest) {
            ::operator delete(p);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // The kind is not kept, so a block from one type's run may next hold another type of the
        // same size class.
        free_[(size + kGrain - 1) / kGrain].push_back(p);
    }

private:
    struct Run {
        char* next = nullptr;
        char* end = nullptr;
    };
    std::mutex mutex_;
    // Indexed by size in grains, rounded up: 2048 / 16 = 128 is the last index, hence the extra
    // element.
    std::vector<void*> free_[kLargest / kGrain + 1];
    std::map<std::pair<const void*, std::size_t>, Run> runs_;
    std::vector<char*> memory_;
};

ComponentStorage& storage() {
    // Never destroyed: components of static objects may be freed after main.
    static ComponentStorage* s = new ComponentStorage();
    return *s;
}
#endif
}  // namespace

void* detail::allocateComponent(std::size_t size, const void* kind) {
#ifdef ENGINE_PLAIN_COMPONENT_STORAGE
    (void)kind;
    return ::operator new(size);
#else
    return storage().take(size, kind);
#endif
}

// Goes through the class's operator delete, so null and the plain build are handled in one place.
void detail::releaseComponent(void* p, std::size_t size) noexcept { Component::operator delete(p, size); }

// Without a kind, types of the same block size created this way share runs.
void* Component::operator new(std::size_t size) { return detail::allocateComponent(size, nullptr); }

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
#ifdef ENGINE_PLAIN_COMPONENT_STORAGE
    ::operator delete(p, size);
#else
    storage().give(p, size);
#endif
}

// Over-aligned types skip the pool, whose blocks are only sure to be 16-byte aligned; the matching
// delete below must skip it too.
void* Component::operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }

void Component::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(p, size, align);
}

void Component::missingObject() { throw MissingReferenceError("the component is not attached to a live object"); }

const ClassInfo& Component::classInfo() const {
    return info_ ? *info_ : ClassRegistry::instance().of<Component>();
}

// Without class info the name is put in a per-thread buffer, so the returned reference changes
// with the next such call on that thread; copy it to keep it.
const std::string& Component::className() const {
    if (info_) return info_->name;
    static thread_local std::string name;
    name = ClassRegistry::instance().nameOf(typeid(*this));
    return name;
}

std::string Component::describe() const {
    return className() + " on '" + (owner_ ? owner_->name() : std::string("(no object)")) + "'";
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before Game is told, so call-backs run from there already see the new state.
    enabled_ = on;
    if (!owner_ || destroyed_) return;
    if (on) {
        // Under an inactive object only the flag is stored; disabling, in contrast, is passed on
        // whatever the hierarchy's state.
        if (owner_->activeInHierarchy()) owner_->game().awakeAndEnable(this);
    } else {
        owner_->game().disableComponent(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return owner_ && !destroyed_ && enabled_ && owner_->activeInHierarchy();
}

void Component::invoke(const std::string& method, float delay) {
    if (!owner_) {
        Log::error("Invoke of '" + method + "' ignored: " + className() + " is not attached to an object");
        return;
    }
    owner_->game().scheduleInvoke(*this, method, delay, -1);
}

void Component::invokeRepeating(const std::string& method, float delay, float rate) {
    if (!owner_) {
        Log::error("InvokeRepeating of '" + method + "' ignored: " + className() + " is not attached to an object");
        return;
    }
    // A rate of -1 is what invoke() passes for a single call, so a negative rate is raised to 0 to
    // stay distinct from it.
    owner_->game().scheduleInvoke(*this, method, delay, rate < 0 ? 0 : rate);
}

void Component::cancelInvoke() {
    if (!timers_) return;
    // The records are shared, so one may outlive the list; the flag tells whoever still holds it
    // not to count on the call.
    for (auto& c : timers_->invokes) c->cancelled = true;
    timers_->invokes.clear();
}

void Component::cancelInvoke(const std::string& method) {
    if (!timers_) return;
    // The predicate also marks each match as cancelled before it is erased.
    std::erase_if(timers_->invokes, [&](const std::shared_ptr<DelayedCall>& c) {
        if (c->method != method) return false;
        c->cancelled = true;
        return true;
    });
}

bool Component::isInvoking() const { return timers_ && !timers_->invokes.empty(); }

bool Component::isInvoking(const std::string& method) const {
    if (!timers_) return false;
    for (const auto& c : timers_->invokes)
        if (c->method == method && !c->cancelled) return true;
    return false;
}

// True means the method was found, not that it succeeded. With an owner the call runs through
// Game's guard; without one, an exception reaches the caller directly.
bool Component::callMethod(const std::string& method, const Arg& arg) {
    const MethodInfo* m = info_ ? info_->method(method) : nullptr;
    if (!m) {
        Log::error(describe() + " has no method '" + method + "'");
        return false;
    }
    if (owner_) owner_->game().guarded(this, method.c_str(), [&] { m->call(*this, arg); });
    else m->call(*this, arg);
    return true;
}

RoutineHandle Component::startRoutine(Routine r) {
    if (!owner_ || !isPresent()) {
        Log::error("Routine of " + className() + " ignored: the component is not attached to an object");
        // The caller still gets a handle with a state behind it, already marked finished.
        auto s = std::make_shared<RoutineState>();
        s->finished = true;
        return RoutineHandle(s);
    }
    return owner_->game().startRoutine(*this, std::move(r));
}

void Component::stopRoutine(RoutineHandle& h) { h.stop(); }

void Component::stopAllRoutines() {
    if (!timers_) return;
    // Loops over a copy, so that stopping a routine may change the component's own list.
    auto list = timers_->routines;
    for (auto& s : list) GameInternals::stopRoutine(s);
}

void Component::sendMessage(const std::string& method, const Arg& arg) const {
    if (owner_) owner_->sendMessage(method, arg);
}

const std::string& Component::noName() {
    static const std::string none;
    return none;
}

const std::string& Component::untagged() {
    static const std::string tag = "Untagged";
    return tag;
}

}  // namespace engine
