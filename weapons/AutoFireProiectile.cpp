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
    // Whole degrees of the turret's 0..360 angle: wrapping to negative first
    // would truncate downward aims towards zero, a degree off. A hair of
    // tolerance keeps 270 read back as 269.99998 at 270.
    const float a = std::fmod(std::fmod(targetCannon->eulerAngles().z, 360.0f) + 360.0f, 360.0f);
    angle = static_cast<int>(std::floor(a + kWholeDegreeTolerance)) % 360;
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
