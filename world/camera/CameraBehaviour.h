#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// Keeps its object ahead of the hero (the object tagged "Player") at depth
// -10, at its own height.
class CameraBehaviour : public engine::Component {
public:
    float horizontalOffset = 6;
    float verticalPosition = 6;  // not read

    void start() override;
    void update() override;

private:
    engine::Ref<engine::SceneObject> player;
};
