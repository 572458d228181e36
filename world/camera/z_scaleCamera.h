#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Scales an object with the main camera's pixel width: a ninth of it on each axis.
class z_scaleCamera : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cube;  // editor

    void fixedUpdate() override;
};
