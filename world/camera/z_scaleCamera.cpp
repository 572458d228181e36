/*
 * Rescales the cube on each physics step, so a change of camera width is picked up; 1080 pixels
 * give a scale of 120.
 */
#include "world/camera/z_scaleCamera.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

void z_scaleCamera::fixedUpdate() {
    engine::SceneObject* target = cube.get();
    engine::Camera* cam = engine::Camera::main();
    if (!target || !cam) return;
    const float s = static_cast<float>(cam->pixelWidth()) / 9.0f;
    target->setLocalScale({s, s, s});
}

ENGINE_REGISTER_COMPONENT(z_scaleCamera, r) { r.field("cube", &z_scaleCamera::cube); }
