#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

// The follow camera on the level's main camera. Others steer it: follow
// another object for a while, or freeze it.
class SmoothCameraFollow : public engine::Component {
public:
    // Follow targetFollow instead of the hero.
    bool stopFollow = false;
    // The camera does not move at all.
    bool lockCamera = false;
    // The alternative target while stopFollow is set.
    engine::Ref<engine::SceneObject> targetFollow;
};
