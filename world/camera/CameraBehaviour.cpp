/*
 * Sets its object's x from the hero's at each update, with no smoothing. With the default offset
 * of 6 it stands 12 units to the hero's right, whichever way he faces.
 */
#include "world/camera/CameraBehaviour.h"

#include "engine/scene_object.h"

void CameraBehaviour::start() { player = engine::SceneObject::findWithTag("Player"); }

void CameraBehaviour::update() {
    engine::SceneObject* hero = player.get();
    if (!hero) return;
    engine::SceneObject& self = object();
    // The offset counts twice: content is tuned to the doubled distance.
    self.setPosition({hero->position().x + 2 * horizontalOffset, self.position().y, -10});
}

ENGINE_REGISTER_COMPONENT(CameraBehaviour, r) {
    r.field("horizontalOffset", &CameraBehaviour::horizontalOffset);
    r.field("verticalPosition", &CameraBehaviour::verticalPosition);
}
