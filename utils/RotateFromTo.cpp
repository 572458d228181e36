/*
 * Spins the object by a growing step each frame, then stops.
 */
#include "utils/RotateFromTo.h"

#include "engine/scene_object.h"

void RotateFromTo::update() {
    if (rot >= 90) return;
    // From rot = 0 the turns add up to 0 + 1 + ... + 89 = 4005 degrees.
    object().rotate({0, 0, rot});
    rot += 1;
}

ENGINE_REGISTER_COMPONENT(RotateFromTo, r) { r.field("rot", &RotateFromTo::rot); }
