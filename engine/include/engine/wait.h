#pragma once
// What a routine can wait for (see routine.h):
//
//   co_await engine::wait::seconds(2);          // game time
//   co_await engine::wait::until([this] { return ready; });

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/game.h"
#include "engine/routine.h"

namespace engine {

struct RoutineState {
    // What a pass reads of every routine comes first, on one line with the
    // shared pointer's counts before it: the rest is read when a routine
    // starts, ends or waits on a condition or object.
    Routine::Handle handle = nullptr;
    WaitKind wait = WaitKind::None;
    bool finished = false;
    bool executing = false;
    bool stopRequested = false;
    // A condition or wait object may be held: a frame's wait tests this, not them.
    bool holdsWaitTarget = false;
    std::uint64_t seq = 0;     // start order: routines ready in one pass resume in it
    long long waitFrame = 0;   // frame at which the wait began
    long long waitStep = 0;    // physics step at which the wait began
    double due = 0;            // game or real clock, by wait kind
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerLife;
    std::function<bool()> condition;
    std::shared_ptr<WaitObject> object;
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

// Lets go of the condition and wait object a routine's last wait held.
void dropWaitTarget(RoutineState& s);

// The wait of one frame, which most routines take every frame: it carries
// nothing to build or destroy, and is filed inline in the routine's body.
struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineState& s = *h.promise().state;
        const Game& g = Game::current();
        s.wait = WaitKind::NextFrame;
        s.waitFrame = g.frameCount();
        s.waitStep = g.physicsStepCount();
        if (s.holdsWaitTarget) [[unlikely]]
            dropWaitTarget(s);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

namespace wait {
// Next frame (after the per-frame methods).
inline detail::FrameAwaiter nextFrame() { return {}; }
// Seconds of scaled game time; stands still at time scale 0.
inline detail::WaitAwaiter seconds(float s) { return detail::WaitAwaiter(WaitKind::Seconds, s); }
// Seconds of real time, whatever the time scale.
inline detail::WaitAwaiter realSeconds(float s) { return detail::WaitAwaiter(WaitKind::RealSeconds, s); }
// After the next physics step.
inline detail::WaitAwaiter fixedStep() { return detail::WaitAwaiter(WaitKind::FixedStep); }
// Until the condition holds, tested once a frame.
// A condition that captures owning values (shared pointers) must be a named
// variable, not a lambda written in the co_await expression: GCC 12 destroys
// such a temporary twice when the waiting routine is dropped, releasing its
// captures one time too many.
inline detail::WaitAwaiter until(std::function<bool()> c) { return detail::WaitAwaiter(WaitKind::Until, 0, std::move(c)); }
inline detail::WaitAwaiter whileTrue(std::function<bool()> c) {
    return detail::WaitAwaiter(WaitKind::Until, 0, [c = std::move(c)] { return !c(); });
}
inline detail::WaitAwaiter object(std::shared_ptr<WaitObject> o) { return detail::WaitAwaiter(WaitKind::Object, 0, {}, std::move(o)); }
// Until another routine has ended.
detail::WaitAwaiter routine(RoutineHandle h);
}  // namespace wait

}  // namespace engine
