/*
 * Shifts a layer each frame by a scaled share of the camera's movement. onEnable finds the camera
 * and its option component and takes the starting position; update measures the difference from
 * the stored position, applies it and stores the new one.
 */
#include "world/TutorialParallaxLayer.h"

#include "engine/scene_object.h"
#include "world/TutorialParallaxOption.h"

void TutorialParallaxLayer::onEnable() {
    engine::SceneObject* cam = engine::SceneObject::find("Main Camera");
    if (!cam) return;
    options = cam->getComponent<TutorialParallaxOption>();
    cameraTransform = cam;
    // Taken afresh at each enabling, so camera movement made while the layer was off causes no
    // jump.
    previousCameraPosition = cam->position();
}

void TutorialParallaxLayer::update() {
    engine::SceneObject* cam = cameraTransform.get();
    TutorialParallaxOption* option = options.get();
    if (!cam || !option) return;
    // No jump when the option is switched on.
    if (option->moveParallax && !previousMoveParallax) previousCameraPosition = cam->position();
    previousMoveParallax = option->moveParallax;
    // While the game runs the layer moves whatever the option says.
    const engine::Vector3 d = cam->position() - previousCameraPosition;
    const float sign = moveInOppositeDirection ? -1.0f : 1.0f;
    // The vertical factor is speedY itself, not a hundredth of it.
    engine::SceneObject& self = object();
    // A camera step of (2, 1) with speedX 50 and speedY 0.5 moves the layer by (1, 0.5), or (-1,
    // -0.5) in the opposite direction; its depth stays.
    self.setPosition(self.position() + engine::Vector3{d.x * speedX * 0.01f, d.y * speedY, 0} * sign);
    previousCameraPosition = cam->position();
}

ENGINE_REGISTER_COMPONENT(TutorialParallaxLayer, r) {
    r.field("speedX", &TutorialParallaxLayer::speedX);
    r.field("speedY", &TutorialParallaxLayer::speedY);
    r.field("moveInOppositeDirection", &TutorialParallaxLayer::moveInOppositeDirection);
    r.field("cameraTransform", &TutorialParallaxLayer::cameraTransform);
    r.field("previousCameraPosition", &TutorialParallaxLayer::previousCameraPosition);
    r.field("previousMoveParallax", &TutorialParallaxLayer::previousMoveParallax);
    r.field("options", &TutorialParallaxLayer::options);
}
