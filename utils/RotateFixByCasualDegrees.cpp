/*
 * Draws an angle from 0 to 360 degrees at start, overwriting any randomRotate set in content, and
 * applies it once.
 */
#include "utils/RotateFixByCasualDegrees.h"

#include "engine/random.h"
#include "engine/scene_object.h"

void RotateFixByCasualDegrees::start() {
    randomRotate = engine::Random::range(0.0f, 360.0f);
    object().rotate({0, 0, randomRotate});
}

ENGINE_REGISTER_COMPONENT(RotateFixByCasualDegrees, r) {
    r.field("randomRotate", &RotateFixByCasualDegrees::randomRotate);
}
