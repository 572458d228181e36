/*
 * Walks a patroller back and forth along its own x axis, with the caller keeping the direction
 * flag between steps.
 */
#include "enemies/PatrolStep.h"

#include "engine/scene_object.h"

namespace enemy_moves {

void alongOwnX(engine::SceneObject& o, float distance) { o.setPosition(o.position() + o.right() * distance); }

void patrolStep(engine::SceneObject& o, float centre, float half, bool& dirRight, float distance) {
    // With centre 10 and half 3, an object at 13.2 only clears dirRight here; the second test then
    // moves it left in the same step.
    if (o.position().x <= centre + half && dirRight)
        alongOwnX(o, distance);
    else
        dirRight = false;
    // The position is read again after the first half.
    if (o.position().x < centre - half || dirRight)
        dirRight = true;
    else
        alongOwnX(o, -distance);
}

}  // namespace enemy_moves
