#include "weapons/AutoFireProiectile.h"

#include <cmath>

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void AutoFireProiectile::start() {
    if (!targetCannon) return;
    setDirection(direction);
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

void AutoFireProiectile::setDirection(engine::Vector2) {
    zStaticUtils::rotateAngleZ(&object(), std::atan2(direction.y, direction.x) * engine::kRad2Deg);
}

void AutoFireProiectile::lanciaBomba(float, float) {
    rbBomba = object().getComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = rbBomba.get()) body->setVelocity(body->velocity());
}

ENGINE_REGISTER_COMPONENT(AutoFireProiectile, r) { (void)r; }
