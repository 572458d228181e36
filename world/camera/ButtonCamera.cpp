/*
 * Copies the camera's local x and y, plus the offsets, into its object's world position at each
 * update. The two spaces agree only while the camera's parent, if it has one, adds no transform.
 */
#include "world/camera/ButtonCamera.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

void ButtonCamera::start() { player = engine::SceneObject::findWithTag("Player"); }

void ButtonCamera::update() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    // The camera's local position, not its world one.
    const engine::Vector3 c = cam->object().localPosition();
    object().setPosition({c.x + offesetxButton, c.y + offsetYButton, -9});
}

ENGINE_REGISTER_COMPONENT(ButtonCamera, r) {
    r.field("camera", &ButtonCamera::camera);
    r.field("offesetxButton", &ButtonCamera::offesetxButton);
    r.field("offsetYButton", &ButtonCamera::offsetYButton);
}
