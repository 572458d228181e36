#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// Keeps its object at a fixed offset from another object (the hero by
// default), on the plane z = 0.
class Follow : public engine::Component {
public:
    // When unset, the object tagged "Player" is taken at start.
    engine::Ref<engine::SceneObject> player;
    float offsetX = 0;
    float offsetY = 0;

    void start() override;
    void update() override;
};
