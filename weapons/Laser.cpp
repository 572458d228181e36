#include "weapons/Laser.h"

#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

void Laser::start() { lr = getComponent<engine::LineRenderer>(); }

void Laser::update() {
    engine::LineRenderer* line = lr.get();
    if (!line) return;
    if (line->positionCount() < 2) line->setPositionCount(2);
    line->setPosition(0, {0, 0, 0});
    const engine::Vector3 along = object().right() * -1.0f;
    engine::RaycastHit hit;
    // The beam ends where the ray meets something: at the hit distance along its own axis.
    if (engine::Physics::raycast(object().position(), along, hit, kLength))
        line->setPosition(1, along * hit.distance);
    else
        line->setPosition(1, object().right() * -kLength);
}

ENGINE_REGISTER_COMPONENT(Laser, r) { r.field("lr", &Laser::lr); }
