// Parachute and flight.
#include "engine/camera.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

void CharacterMove::playerChangeGravityParacadute() {
    if (engine::SceneObject* parachute = Paracadute.get()) {
        if (engine::SceneObject* sheath = foderaSword.get()) sheath->setActive(false);
        parachute->setActive(true);
    }
    isParacadute = true;
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 13;
}

void CharacterMove::resetStandardCamera() {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 8;
}
