/*
 * Draws one number between scale_from and scale_to at start and uses it for both width and height,
 * which keeps the two scales equal.
 */
#include "utils/ScaleRandom.h"

#include "engine/random.h"
#include "engine/scene_object.h"

void ScaleRandom::start() {
    randomRotate = engine::Random::range(scale_from, scale_to);
    object().setLocalScale({randomRotate, randomRotate, 0});
}

ENGINE_REGISTER_COMPONENT(ScaleRandom, r) {
    r.field("randomRotate", &ScaleRandom::randomRotate);
    r.field("scale_from", &ScaleRandom::scale_from);
    r.field("scale_to", &ScaleRandom::scale_to);
}
