#pragma once
// Identity and checked weak references of scene objects and components.
// A reference tests as missing once its target is destroyed; using a missing
// reference throws MissingReferenceError, which the call-back dispatcher logs.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

struct LifeToken {
    bool alive = true;
};

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a reference can point at. Copies get a new identity.
class EngineObject {
public:
    EngineObject() : life_(std::make_shared<LifeToken>()) {}
    EngineObject(const EngineObject&) : life_(std::make_shared<LifeToken>()) {}
    EngineObject& operator=(const EngineObject&) { return *this; }
    virtual ~EngineObject() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    // False once destroyed; components made by plain construction also answer false.
    virtual bool isPresent() const { return life_->alive; }

protected:
    void markDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

// The engine's presence test ("is this reference non-null and alive?").
inline bool exists(const EngineObject* o) { return o && o->isPresent(); }

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.raw()), life_(o.token()) {}

    bool alive() const { return ptr_ && life_ && life_->alive && ptr_->isPresent(); }
    explicit operator bool() const { return alive(); }
    // The target, or nullptr when missing.
    T* get() const { return alive() ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    T* checked() const {
        if (!alive()) throw MissingReferenceError(ptr_ ? "the object of this reference has been destroyed"
                                                       : "the reference is not set");
        return ptr_;
    }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Identity, even after the target has gone. Never dereference it unchecked.
    T* raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return life_; }
    // A set reference whose target is gone (as opposed to one never set).
    bool isDangling() const { return ptr_ && !alive(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return !alive(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
