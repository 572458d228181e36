/*
 * Destroys its object on request once it lies more than 40 units left of the main camera's view;
 * without a camera nothing is destroyed.
 */
#include "utils/MotoscafoSpriteOutOfScreen.h"

#include "engine/camera.h"
#include "engine/scene_object.h"

bool MotoscafoSpriteOutOfScreen::isOutOfScreen() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    min = cam->viewportToWorldPoint({0, 0, 0}).xy();
    max = cam->viewportToWorldPoint({1, 1, 0}).xy();
    // With the left edge at x 100, the object counts as out below 60.
    return object().position().x < min.x - 40;
}

void MotoscafoSpriteOutOfScreen::distruggiConRitardo() {
    if (isOutOfScreen()) engine::SceneObject::destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(MotoscafoSpriteOutOfScreen, r) {
    r.field("min", &MotoscafoSpriteOutOfScreen::min);
    r.field("max", &MotoscafoSpriteOutOfScreen::max);
    r.method("distruggiConRitardo", &MotoscafoSpriteOutOfScreen::distruggiConRitardo);
}
