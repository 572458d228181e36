/*
 * Swings an object back and forth about z on a repeating timer while keeping it at a target's
 * position. Two further methods, registered by name, orbit it around a centre and switch the
 * orbit's axis by the body's angle.
 */
#include "utils/RotationFromTo.h"

#include "engine/game.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"

void RotationFromTo::start() {
    rigidBody = getComponent<engine::Rigidbody>();
    // Replaces any radius set in content.
    radius = 2;
    invokeRepeating("changePositionSprite", 0, 0.01f);
}

void RotationFromTo::changePositionSprite() {
    engine::SceneObject& self = object();
    // Done before the depth is read, so with a target it is the target's z that sets the turn.
    if (engine::SceneObject* t = target.get()) self.setPosition(t->position());
    // The turn grows with the object's depth: 20 degrees at z = 0.
    pos = is_forward ? self.position().z + 20 : self.position().z - 20;
    self.rotate({0, 0, pos});
    // The counter runs from 0 to 6, so each direction lasts seven calls: at z = 0 that is 7 * 20 =
    // 140 degrees one way, then 140 back.
    if (counterSpostamenti == 6) {
        counterSpostamenti = 0;
        pos = 0;
        is_forward = !is_forward;
    } else {
        ++counterSpostamenti;
    }
}

// Needs center to be set. The offset from the centre and the object itself turn by the same angle,
// so the same side keeps facing the centre.
void RotationFromTo::loopRotation() {
    engine::SceneObject& self = object();
    engine::Vector3 c = center->position();
    float degrees = rotationSpeed * engine::Time::deltaTime();
    engine::Quaternion q = engine::Quaternion::angleAxis(degrees, axis);
    self.setPosition(c + q * (self.position() - c));
    self.rotate(axis, degrees, engine::Space::World);
    // The point at distance radius in the present direction: with the centre at the origin, radius
    // 2 and the object at (4, 0, 0), it is (2, 0, 0). The object approaches it by at most
    // radiusSpeed per second.
    desiredPosition = c + (self.position() - c).normalized() * radius;
    self.setPosition(engine::mathf::moveTowards(self.position(), desiredPosition, radiusSpeed * engine::Time::deltaTime()));
}

void RotationFromTo::changeAxisRuntime() {
    // The cast drops the fraction, so 200.9 counts as 200 and 324.9 as 324. At other angles the
    // axis stays as it was.
    int z = static_cast<int>(rigidBody->rotation().eulerAngles().z);
    if (z == 200)
        axis = {0, 0, 1};
    else if (z >= 320 && z <= 324)
        axis = {0, 0, -1};
}

ENGINE_REGISTER_COMPONENT(RotationFromTo, r) {
    r.field("cube", &RotationFromTo::cube);
    r.field("center", &RotationFromTo::center);
    r.field("axis", &RotationFromTo::axis);
    r.field("desiredPosition", &RotationFromTo::desiredPosition);
    r.field("radius", &RotationFromTo::radius);
    r.field("radiusSpeed", &RotationFromTo::radiusSpeed);
    r.field("rotationSpeed", &RotationFromTo::rotationSpeed);
    r.field("rigidBody", &RotationFromTo::rigidBody);
    r.field("target", &RotationFromTo::target);
    r.field("zStart", &RotationFromTo::zStart);
    r.field("is_forward", &RotationFromTo::is_forward);
    r.field("counterSpostamenti", &RotationFromTo::counterSpostamenti);
    r.field("pos", &RotationFromTo::pos);
    r.field("changeRight", &RotationFromTo::changeRight);
    r.field("changeLeft", &RotationFromTo::changeLeft);
    r.method("changePositionSprite", &RotationFromTo::changePositionSprite);
    r.method("loopRotation", &RotationFromTo::loopRotation);
    r.method("changeAxisRuntime", &RotationFromTo::changeAxisRuntime);
}
