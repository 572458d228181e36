#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
}

// Keeps its object at a fixed offset from a camera's local position, at depth -9.
class ButtonCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;  // editor
    float offesetxButton = 0;            // editor
    float offsetYButton = 0;             // editor

    void start() override;
    void update() override;

private:
    engine::Ref<engine::SceneObject> player;  // taken at start, not read
};
