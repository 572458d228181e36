/*
 * Fixes a unit direction at start and moves along it on each update once setDirection has been
 * called.
 */
#include "weapons/proiectDirection.h"

#include "engine/game.h"
#include "engine/scene_object.h"

void proiectDirection::start() {
    if (target) normalizeDirection = (target->position() - object().position()).normalized();
}

void proiectDirection::update() {
    if (!isRedy) return;
    object().setPosition(object().position() + normalizeDirection * (speed * engine::Time::deltaTime()));
}

// Turns the object and releases it; the path still follows the direction found at start.
void proiectDirection::setDirection(engine::Quaternion rotation) {
    object().setRotation(rotation);
    isRedy = true;
}

ENGINE_REGISTER_COMPONENT(proiectDirection, r) {
    r.field("target", &proiectDirection::target);
    r.field("speed", &proiectDirection::speed);
}
