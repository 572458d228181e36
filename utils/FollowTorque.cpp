/*
 * Places its object at the target's position plus the offsets every frame, optionally copying the
 * target's rotation. A target assigned beforehand is used as it is; otherwise start looks one up
 * by the name in findTarget. The target is checked again on each update, so one assigned later is
 * picked up.
 */
#include "utils/FollowTorque.h"

void FollowTorque::awake() {
    if (target) xPos = target->position().x + offsetX;
}

void FollowTorque::start() {
    try {
        if (!target) target = engine::SceneObject::find(findTarget);
        xPos = target->position().x + offsetX;
    } catch (...) {
        // No such object: it stays where it is until a target is given.
    }
}

void FollowTorque::update() {
    engine::SceneObject* t = target.get();
    if (!t) return;
    const engine::Vector3 at = t->position();
    xPos = at.x + offsetX;
    yPos = at.y + offsetY;
    object().setPosition({xPos, yPos, 0});
    // Rotation is copied outright, with no easing.
    if (isFollowRotate) object().setRotation(t->rotation());
}

ENGINE_REGISTER_COMPONENT(FollowTorque, r) {
    r.field("target", &FollowTorque::target);
    r.field("offsetX", &FollowTorque::offsetX);
    r.field("offsetY", &FollowTorque::offsetY);
    r.field("isFollowRotate", &FollowTorque::isFollowRotate);
    r.field("findTarget", &FollowTorque::findTarget);
    r.field("xPos", &FollowTorque::xPos);
    r.field("yPos", &FollowTorque::yPos);
}
