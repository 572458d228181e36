#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class LineRenderer;
}

// A line between two scene objects, redrawn every frame.
class laserScript : public engine::Component {
public:
    static constexpr float kWidth = 0.2f;

    engine::Ref<engine::SceneObject> startPoint;  // (scene)
    engine::Ref<engine::SceneObject> endPoint;    // (scene)
    engine::Ref<engine::LineRenderer> laserLine;  // found at start

    void start() override;
    void update() override;
};
