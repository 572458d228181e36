/*
 * Lets a crate set a FollowPoints mover going and then points a camera shot at it. The mover's
 * isGiaAzionata flag is the memory of this, so it also holds between several triggers that share
 * one mover.
 */
#include "destruction/CassaCollision.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/z_nomi.h"
#include "world/CameraPositionSecond.h"
#include "world/FollowPoints.h"

void CassaCollision::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::tag_cassa) || !targetCameraFollowSecond) return;
    auto* mover = targetCameraFollowSecond->getComponent<FollowPoints>();
    if (!mover || mover->getIsGiaAzionata()) return;
    if (!mover->isAzioneRun) {
        mover->isAzioneRun = true;
        mover->setIsGiaAzionata(true);
    }
    auto* shot = getComponent<CameraPositionSecond>();
    // The shot component is reused if the trigger already has one, and its target is set before
    // the shot starts.
    if (!shot) shot = object().addComponent<CameraPositionSecond>();
    shot->targetCamera = targetCameraFollowSecond;
    shot->startCameraPosition(kShotSeconds);
}

ENGINE_REGISTER_COMPONENT(CassaCollision, r) {
    r.field("targetCameraFollowSecond", &CassaCollision::targetCameraFollowSecond);
}
