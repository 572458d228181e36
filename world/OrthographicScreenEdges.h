#pragma once

#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
}

// The sky's and the clouds' camera search: when `camera` is not set, the
// first orthographic camera; then, when one is known, the world points of
// the screen's bottom-left and bottom-right corners.
void findOrthographicScreenEdges(engine::Ref<engine::Camera>& camera, engine::Vector3& leftMost,
                                 engine::Vector3& rightMost);
