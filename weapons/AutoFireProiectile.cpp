#include "weapons/AutoFireProiectile.h"

#include <cmath>

#include "engine/game.h"
#include "engine/scene_object.h"

void AutoFireProiectile::start() {
    if (!targetCannon) return;
    object().setPosition({xPosition, yPosition, targetCannon->position().z});
    float a = targetCannon->eulerAngles().z;
    if (a > 180) a -= 360;
    angle = static_cast<int>(a);
    object().setEulerAngles({0, 0, static_cast<float>(angle)});
    const float rad = static_cast<float>(angle) * engine::kDeg2Rad;
    angle -= 90;
    // Up turned by (angle - 90) degrees points along the turret's angle.
    dir = {std::cos(rad), std::sin(rad)};
    const engine::Vector3 p = object().position();
    position = {p.x, p.y};
}

void AutoFireProiectile::update() {
    if (!targetCannon) return;
    position = position + dir * (kFlightSpeed * engine::Time::deltaTime());
    object().setPosition({position.x, position.y, 0});
}

ENGINE_REGISTER_COMPONENT(AutoFireProiectile, r) { (void)r; }
