/*
 * Rotates the object about one of two axes, chosen anew on each physics step, with an optional
 * reversal that reschedules itself by name.
 */
#include "utils/RotateObjXYZ.h"

#include "engine/game.h"
#include "engine/scene_object.h"

void RotateObjXYZ::start() {
    if (isReverseMode) invokeReverse();
}

void RotateObjXYZ::fixedUpdate() {
    float a = speed * engine::Time::deltaTime();
    // An exact comparison of a whole number with a float: the defaults 0 and 3 differ and give x,
    // a mode of 3 gives y, and a rotate_3d_loop of 2.5 could match no mode.
    if (static_cast<float>(rotate3d_mode) == rotate_3d_loop)
        object().rotate({0, a, 0});
    else
        object().rotate({a, 0, 0});
}

void RotateObjXYZ::invokeReverse() {
    speed = -speed;
    isReverse = !isReverse;
    // Leaves one reversal pending at a time, even if this is also called from outside.
    cancelInvoke("invokeReverse");
    invoke("invokeReverse", secondReverse);
}

ENGINE_REGISTER_COMPONENT(RotateObjXYZ, r) {
    r.field("speed", &RotateObjXYZ::speed);
    r.field("isReverseMode", &RotateObjXYZ::isReverseMode);
    r.field("isReverse", &RotateObjXYZ::isReverse);
    r.field("secondReverse", &RotateObjXYZ::secondReverse);
    r.field("rotate3d_mode", &RotateObjXYZ::rotate3d_mode);
    r.field("rotate_3d_loop", &RotateObjXYZ::rotate_3d_loop);
    r.method("invokeReverse", &RotateObjXYZ::invokeReverse);
}
