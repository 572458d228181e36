#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// Keeps its object at a fixed offset from a target, on the plane z = 0. The
// offset is not mirrored by the hero's facing.
class FollowTorque : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    float offsetX = 0;
    float offsetY = 0;
    bool isFollowRotate = false;
    // Name of the object taken at start when target is unset.
    std::string findTarget;
    // The last computed position.
    float xPos = -1000;
    float yPos = 0;

    void awake() override;
    void start() override;
    void update() override;
};
