/*
 * When a collider tagged EnemyTipe or RobotEnemy enters, gives its object to the beam's controller
 * and activates the beam; start looks the controller up, and without one contacts are ignored.
 */
#include "weapons/LaserCollider.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "weapons/CLaserController.h"

void LaserCollider::start() {
    if (engine::SceneObject* beam = laserCollider.get()) laserController = beam->getComponent<CLaserController>();
}

void LaserCollider::onTriggerEnter(engine::Collider& other) {
    CLaserController* controller = laserController.get();
    if (!controller) return;
    if (!other.compareTag("EnemyTipe") && !other.compareTag("RobotEnemy")) return;
    // Set before activation, so the beam has its target when it wakes.
    controller->nemicoColpito = &other.object();
    controller->object().setActive(true);
}

ENGINE_REGISTER_COMPONENT(LaserCollider, r) {
    r.field("laserCollider", &LaserCollider::laserCollider);
    r.field("laserController", &LaserCollider::laserController);
}
