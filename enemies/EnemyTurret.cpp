/*
 * Points the turret along the line to its target and mirrors it when the hero changes side. start
 * settles whom to aim at, then fixedUpdate turns the object and, with isFlippa, runs both side
 * checks. Aiming follows target while the flip follows player, so the two can watch different
 * objects.
 */
#include "enemies/EnemyTurret.h"

#include <cmath>

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
// The flip line lies 1 unit right of the turret: no dead zone.
constexpr float kTurretFlipLine = 1;
}  // namespace

void EnemyTurret::start() {
    player = zStaticUtils::getPlayer();
    if (!target && player) target = &player->object();
}

void EnemyTurret::fixedUpdate() {
    if (activeDistance && !activeDistance->activeSelf()) return;
    if (target) {
        const engine::Vector3 d = target->position() - object().position();
        zStaticUtils::rotateAngleZ(&object(), std::atan2(d.y, d.x) * engine::kRad2Deg);
    }
    if (isFlippa) {
        // Both tests are strict against the same line, so at most one flips in a step: with the
        // turret at x = 4, a hero at 5.5 is right and one at 4.8 is left.
        ruotaADestra();
        ruotaASinistra();
    }
}

void EnemyTurret::ruotaADestra() {
    if (!player || isRight) return;
    if (player->object().position().x > object().position().x + kTurretFlipLine) {
        flippa();
        isRight = true;
        isLeft = false;
    }
}

void EnemyTurret::ruotaASinistra() {
    if (!player || isLeft) return;
    if (player->object().position().x < object().position().x + kTurretFlipLine) {
        flippa();
        isRight = false;
        isLeft = true;
    }
}

void EnemyTurret::flippa() {
    const engine::Vector3 s = object().localScale();
    // A second flip undoes the first, hence the isRight and isLeft guards in the callers.
    object().setLocalScale({s.x, -s.y, s.z});
}

ENGINE_REGISTER_COMPONENT(EnemyTurret, r) {
    r.field("activeDistance", &EnemyTurret::activeDistance);
    r.field("isFlippa", &EnemyTurret::isFlippa);
    r.field("target", &EnemyTurret::target);
    r.method("ruotaADestra", &EnemyTurret::ruotaADestra);
    r.method("ruotaASinistra", &EnemyTurret::ruotaASinistra);
    r.method("flippa", &EnemyTurret::flippa);
}
