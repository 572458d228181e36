/*
 * Takes the controls from the hero and points the main camera's follower at targetCamera, then
 * undoes both through a delayed call.
 */
#include "world/CameraPositionSecond.h"

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/camera/SmoothCameraFollow.h"

namespace {

SmoothCameraFollow* shotMainFollow() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->getComponent<SmoothCameraFollow>() : nullptr;
}

}  // namespace

void CameraPositionSecond::start() { player = zStaticUtils::getPlayer(); }

void CameraPositionSecond::startCameraPosition(float second) {
    shotSeconds = second;
    // A shot may begin on the frame this component is added, before start has looked the hero up.
    if (!player) player = zStaticUtils::getPlayer();
    if (CharacterMove* hero = player.get()) hero->disableInput = true;
    // Scheduled whether or not a follower is found, so the hero gets his input back even without a
    // camera shot.
    invoke("disableForcePosition", second);
    if (SmoothCameraFollow* follow = shotMainFollow()) {
        follow->targetFollow = targetCamera;
        follow->stopFollow = true;
    }
}

void CameraPositionSecond::disableForcePosition() {
    if (CharacterMove* hero = player.get()) {
        hero->rinfodera();
        hero->disableInput = false;
    }
    // Only the flag is cleared; targetFollow still refers to the shot's object.
    if (SmoothCameraFollow* follow = shotMainFollow()) follow->stopFollow = false;
}

ENGINE_REGISTER_COMPONENT(CameraPositionSecond, r) {
    r.field("targetCamera", &CameraPositionSecond::targetCamera);
    r.field("player", &CameraPositionSecond::player);
    r.method("startCameraPosition", &CameraPositionSecond::startCameraPosition);
    r.method("disableForcePosition", &CameraPositionSecond::disableForcePosition);
}
