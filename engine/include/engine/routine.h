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
// stops its routines; destroying the component drops them.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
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

struct RoutineState {
    Routine::Handle handle = nullptr;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    WaitKind wait = WaitKind::None;
    double due = 0;            // game or real clock, by wait kind
    long long waitFrame = 0;   // frame at which the wait began
    long long waitStep = 0;    // physics step at which the wait began
    std::function<bool()> condition;
    std::shared_ptr<WaitObject> object;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
    std::uint64_t seq = 0;  // start order: routines ready in one pass resume in it
};

// Stays valid after the routine ends; reports whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
    bool isRunning() const { return s_ && !s_->finished; }
    explicit operator bool() const { return isRunning(); }
    void stop();
    const std::shared_ptr<RoutineState>& state() const { return s_; }
    bool operator==(const RoutineHandle& o) const { return s_ == o.s_; }

private:
    std::shared_ptr<RoutineState> s_;
};

namespace detail {
struct WaitAwaiter {
    WaitAwaiter(WaitKind k, double a = 0, std::function<bool()> c = {}, std::shared_ptr<WaitObject> o = {})
        : kind(k), amount(a), condition(std::move(c)), object(std::move(o)) {}
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    std::shared_ptr<WaitObject> object;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace wait {
// Next frame (after the per-frame methods).
inline detail::WaitAwaiter nextFrame() { return detail::WaitAwaiter(WaitKind::NextFrame); }
// Seconds of scaled game time; stands still at time scale 0.
inline detail::WaitAwaiter seconds(float s) { return detail::WaitAwaiter(WaitKind::Seconds, s); }
// Seconds of real time, whatever the time scale.
inline detail::WaitAwaiter realSeconds(float s) { return detail::WaitAwaiter(WaitKind::RealSeconds, s); }
// After the next physics step.
inline detail::WaitAwaiter fixedStep() { return detail::WaitAwaiter(WaitKind::FixedStep); }
// Until the condition holds, tested once a frame.
inline detail::WaitAwaiter until(std::function<bool()> c) { return detail::WaitAwaiter(WaitKind::Until, 0, std::move(c)); }
inline detail::WaitAwaiter whileTrue(std::function<bool()> c) {
    return detail::WaitAwaiter(WaitKind::Until, 0, [c = std::move(c)] { return !c(); });
}
inline detail::WaitAwaiter object(std::shared_ptr<WaitObject> o) { return detail::WaitAwaiter(WaitKind::Object, 0, {}, std::move(o)); }
// Until another routine has ended.
detail::WaitAwaiter routine(RoutineHandle h);
}  // namespace wait

}  // namespace engine
