/*
 * Rotates the object steadily and, in reverse mode, lets invokeReverse reschedule itself by name.
 */
#include "utils/RotateObj.h"

#include "engine/game.h"
#include "engine/scene_object.h"

void RotateObj::start() {
    // Flips before the first delay, so the default speed of -100 starts out as +100.
    if (isReverseMode) invokeReverse();
}

void RotateObj::fixedUpdate() { object().rotate({0, 0, speed * engine::Time::deltaTime()}); }

void RotateObj::invokeReverse() {
    speed = -speed;
    isReverse = !isReverse;
    // Clears a pending call first, so an extra call from elsewhere does not start a second chain
    // of reversals.
    cancelInvoke("invokeReverse");
    invoke("invokeReverse", secondReverse);
}

ENGINE_REGISTER_COMPONENT(RotateObj, r) {
    r.field("speed", &RotateObj::speed);
    r.field("isReverseMode", &RotateObj::isReverseMode);
    r.field("isReverse", &RotateObj::isReverse);
    r.field("secondReverse", &RotateObj::secondReverse);
    r.method("invokeReverse", &RotateObj::invokeReverse);
}
