/*
 * Owns coroutine frames and records what a suspended routine is waiting for. A Routine destroys
 * its frame when it goes, while await_suspend writes the wait into the RoutineState that a
 * RoutineHandle also looks at.
 */
#include "engine/routine.h"

#include "engine/wait.h"

#include "engine/game.h"
#include "game_internals.h"

namespace engine {

// The frame already held is destroyed before the new one is taken, and the source is emptied so
// that its destructor does not destroy the same frame again.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::isRunning() const { return s_ && !s_->finished; }

void RoutineHandle::stop() {
    if (s_) GameInternals::stopRoutine(s_);
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineState& s = *h.promise().state;
    Game& g = Game::current();
    s.wait = kind;
    s.waitFrame = g.frameCount();
    s.waitStep = g.physicsStepCount();
    if (kind == WaitKind::Seconds) s.due = g.time() + amount;
    if (kind == WaitKind::RealSeconds) s.due = g.realtimeSinceStartup() + amount;
    // Most waits carry neither: leave the empty ones as they are.
    const bool holds = condition || object;
    // Also written when an earlier wait left a target behind, so that its old condition or object
    // is cleared. holds is worked out first because the moves empty its sources.
    if (condition || s.holdsWaitTarget) s.condition = std::move(condition);
    if (object || s.holdsWaitTarget) s.object = std::move(object);
    s.holdsWaitTarget = holds;
}

void detail::dropWaitTarget(RoutineState& s) {
    s.condition = nullptr;
    s.object.reset();
    s.holdsWaitTarget = false;
}

// The lambda keeps the state itself, so the handle may go away meanwhile. An empty handle counts
// as finished.
detail::WaitAwaiter wait::routine(RoutineHandle h) {
    return until([s = h.state()] { return !s || s->finished; });
}

}  // namespace engine
