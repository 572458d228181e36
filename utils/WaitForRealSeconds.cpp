/*
 * Fixes its end time when constructed, not when first waited on, and then compares it with the
 * real clock.
 */
#include "utils/WaitForRealSeconds.h"

#include "engine/game.h"

namespace QNL {

WaitForRealSeconds::WaitForRealSeconds(float seconds)
    : _endTime(engine::Game::current().realtimeSinceStartup() + seconds) {}

bool WaitForRealSeconds::keepWaiting() { return _endTime > engine::Game::current().realtimeSinceStartup(); }

}  // namespace QNL
