/*
 * Levels the assigned camera once, at start; rotations applied to it afterwards are not undone.
 */
#include "world/camera/LockCamera.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

void LockCamera::start() {
    if (engine::Camera* cam = cameraInstance.get()) cam->object().setRotation(engine::Quaternion::identity());
}

ENGINE_REGISTER_COMPONENT(LockCamera, r) { r.field("cameraInstance", &LockCamera::cameraInstance); }
