/*
 * Gives a wheel a new spin when it enters this trigger; only an object named exactly
 * nameControlEquals is affected.
 */
#include "world/RuotaAnelloChangeSpeedRotazione.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/RotateObj.h"

void RuotaAnelloChangeSpeedRotazione::onTriggerEnter(engine::Collider& other) {
    engine::SceneObject* wheel = other.gameObject();
    if (!wheel || wheel->name() != nameControlEquals) return;
    // Replaces the old speed: with speedXRotate 30 the wheel gets 30 if isPositive, otherwise -30.
    if (auto* spin = wheel->getComponent<RotateObj>()) spin->speed = isPositive ? speedXRotate : -speedXRotate;
}

ENGINE_REGISTER_COMPONENT(RuotaAnelloChangeSpeedRotazione, r) {
    r.field("speedXRotate", &RuotaAnelloChangeSpeedRotazione::speedXRotate);
    r.field("isPositive", &RuotaAnelloChangeSpeedRotazione::isPositive);
    r.field("nameControlEquals", &RuotaAnelloChangeSpeedRotazione::nameControlEquals);
}
