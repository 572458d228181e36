#pragma once

namespace engine {
class SceneObject;
}

// The moves the patrolling enemy movers share.
namespace enemy_moves {

// Moves by `distance` along the object's own x axis (negative: the other way).
void alongOwnX(engine::SceneObject& o, float distance);

// One patrol step on the span centre ± half: at most one move, along own +x
// while dirRight holds and the object is not past the right end, else along
// own -x until it passes the left end, where dirRight comes back on.
void patrolStep(engine::SceneObject& o, float centre, float half, bool& dirRight, float distance);

}  // namespace enemy_moves
