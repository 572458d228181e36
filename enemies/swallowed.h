#pragma once

#include <exception>
#include <string>

#include "engine/component.h"
#include "engine/log.h"

namespace enemy_steps {

// Runs a step whose failure the enemy goes on without, and logs what it dropped
// (at info level, so that a programming error is still seen in the log).
template <class F>
void swallowed(const engine::Component& c, const std::string& step, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::info(c.describe() + ": " + step + " dropped: " + e.what());
    }
}

}  // namespace enemy_steps
