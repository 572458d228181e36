#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
}

// Clears a camera's rotation once at start.
class LockCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> cameraInstance;  // editor

    void start() override;
};
