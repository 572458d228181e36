#pragma once
// Timed routines: C++20 coroutines started on a component.
//
//   engine::Routine Fader::fade() {
//       while (alpha > 0) { alpha -= 0.1f; co_await engine::wait::nextFrame(); }
//       co_await engine::wait::seconds(2);   // game time
//   }
//   ... startRoutine(fade());
//
// A routine runs synchronously up to its first wait. Deactivating the object
// stops its routines; destroying the component drops them. The waits are in
// engine/wait.h.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>

#include "engine/object_ref.h"

namespace engine {

class Component;

// A custom wait: the routine goes on once keepWaiting() answers false
// (tested once a frame, from the frame after the wait began).
class WaitObject {
public:
    virtual ~WaitObject() = default;
    virtual bool keepWaiting() = 0;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, FixedStep, Until, Object };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    Handle h_ = nullptr;
};


// Stays valid after the routine ends; reports whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool isRunning() const;
    explicit operator bool() const { return isRunning(); }
    void stop();
    const std::shared_ptr<RoutineState>& state() const { return s_; }
    bool operator==(const RoutineHandle& o) const { return s_ == o.s_; }

private:
    std::shared_ptr<RoutineState> s_;
};


}  // namespace engine
