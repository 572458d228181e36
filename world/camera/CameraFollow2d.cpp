/*
 * Moves a camera once per frame, after the regular updates, along one of three paths. With
 * stopFollow set it eases towards targetFollow; otherwise it eases to the hero's x at a fixed
 * height when he has fallen too low, or closes in on a point behind him. The offset mirrored by
 * followFacing enters the first two paths, not the one behind the hero. The hero paths also need
 * target to be set and enablePlayerMove to be true.
 */
#include "world/camera/CameraFollow2d.h"

#include "engine/game.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "utils/z_nomi.h"

using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr float kFollow2dCameraZ = -11;
constexpr float kFollow2dApproach = 15;
constexpr float kFollow2dOtherApproach = 50;
constexpr float kFollow2dOtherLift = 4;
}  // namespace

void CameraFollow2d::start() {
    SceneObject* heroObject = SceneObject::find(z_nomi::collison_player3d);
    player = heroObject ? heroObject->getComponent<CharacterMove>() : nullptr;
    if (isWithFriend)
        if (SceneObject* f = SceneObject::find(Character_friend_script::objectName))
            frinedScript = f->getComponent<Character_friend_script>();
    SceneObject& own = object();
    if (const CharacterMove* hero = player.get()) {
        lastX = hero->object().position().x;
        // Jumping straight to the hero avoids a long glide in the first frames; the depth is then
        // overwritten below, with or without a hero.
        own.setPosition(hero->object().position());
    }
    Vector3 p = own.position();
    p.z = kFollow2dCameraZ;
    own.setPosition(p);
    targetPos = p;
}

// changeRotation remembers whether offset.x is mirrored, so the sign flips once per turn and not
// at each frame. A side jump delays the mirroring but not the way back.
void CameraFollow2d::followFacing(const CharacterMove& hero) {
    if (hero.haRuotato && !hero.jumpRight && !hero.jumpLeft && changeRotation == 0) {
        offset.x = -offset.x;
        changeRotation = 1;
    }
    if (!hero.haRuotato && changeRotation == 1) {
        offset.x = -offset.x;
        changeRotation = 0;
    }
}

void CameraFollow2d::Operazione() {
    // Tested before the hero is looked up, so the camera can follow another object even when there
    // is no hero.
    if (stopFollow) {
        TaregetFollow(targetFollow.get(), true);
        return;
    }
    const CharacterMove* hero = player.get();
    if (!hero) return;
    followFacing(*hero);
    const SceneObject* tracked = target.get();
    if (!tracked || !hero->enablePlayerMove) return;

    SceneObject& own = object();
    const float dt = engine::Time::deltaTime();
    const Vector3 at = own.position();
    // Taking the tracked object's depth leaves a direction in x and y only, so targetPos keeps the
    // camera's own depth.
    posNoZ = {at.x, at.y, tracked->position().z};
    targetDirection = tracked->position() - posNoZ;
    interpVelocity = targetDirection.magnitude() * kFollow2dApproach;
    targetPos = at + targetDirection.normalized() * interpVelocity * dt;

    const Vector3 heroAt = hero->object().position();
    // With limitY 2 this starts below y -2; a hero with isNuota set is still followed down.
    if (heroAt.y < -limitY && !hero->isNuota) {
        // The goal's height is 0 plus offset.y, not the hero's; each frame covers the fraction
        // magnitude of the remaining way, 9% by default.
        own.setPosition(engine::mathf::lerp(at, Vector3{heroAt.x, 0, targetPos.z} + offset, magnitude));
        return;
    }
    const Vector3 goal = heroAt - hero->object().forward() * kBehindHero;
    Vector3 noCarry;  // no velocity is carried from one frame to the next
    own.setPosition(engine::mathf::smoothDamp(at, goal, noCarry, kSmoothTime, dt));
    own.setRotation(hero->object().rotation());
    ++countXFixed;
}

// Eases towards a point 4 units above the given object, plus offset, and leaves the rotation
// alone. With no object the camera stays put.
void CameraFollow2d::TaregetFollow(SceneObject* follow, bool onlyX) {
    (void)onlyX;  // makes no difference
    if (!engine::exists(follow)) return;
    SceneObject& own = object();
    const Vector3 at = own.position();
    posNoZ = {at.x, at.y, follow->position().z};
    targetDirection = follow->position() - posNoZ;
    interpVelocity = targetDirection.magnitude() * kFollow2dOtherApproach;
    // The step is the distance times 50 * dt: at 0.02 s the factor is 1 and targetPos lands on the
    // object's x and y, while longer frames put it beyond.
    targetPos = at + targetDirection.normalized() * interpVelocity * engine::Time::deltaTime();
    // With targetPos.x 10 units away, offset.x 0 and magnitude 0.09, the camera moves 0.9 units in
    // this frame.
    own.setPosition(engine::mathf::lerp(at, Vector3{targetPos.x, targetPos.y + kFollow2dOtherLift, at.z} + offset, magnitude));
}

ENGINE_REGISTER_COMPONENT(CameraFollow2d, r) {
    r.field("limitY", &CameraFollow2d::limitY);
    r.field("interpVelocity", &CameraFollow2d::interpVelocity);
    r.field("minDistance", &CameraFollow2d::minDistance);
    r.field("followDistance", &CameraFollow2d::followDistance);
    r.field("target", &CameraFollow2d::target);
    r.field("friend", &CameraFollow2d::friend_);
    r.field("offset", &CameraFollow2d::offset);
    r.field("targetPos", &CameraFollow2d::targetPos);
    r.field("lockCamera", &CameraFollow2d::lockCamera);
    r.field("stopFollow", &CameraFollow2d::stopFollow);
    r.field("targetFollow", &CameraFollow2d::targetFollow);
    r.field("player", &CameraFollow2d::player);
    r.field("isWithFriend", &CameraFollow2d::isWithFriend);
    r.field("lastX", &CameraFollow2d::lastX);
    r.field("countXFixed", &CameraFollow2d::countXFixed);
    r.field("magnitude", &CameraFollow2d::magnitude);
    r.field("minHeight", &CameraFollow2d::minHeight);
    r.field("maxHeight", &CameraFollow2d::maxHeight);
    r.field("changeRotation", &CameraFollow2d::changeRotation);
    r.field("dampTime", &CameraFollow2d::dampTime);
    r.field("isUpdatex", &CameraFollow2d::isUpdatex);
    r.field("zPosCamera", &CameraFollow2d::zPosCamera);
    r.method("Operazione", &CameraFollow2d::Operazione);
    r.method("setOffsetY", &CameraFollow2d::setOffsetY);
    r.method("setDefaultOffset", &CameraFollow2d::setDefaultOffset);
}
