/*
 * Fires a turret on a repeating timer and shows each shot. start hides the flash, finds the hero
 * and then starts the timer, whose ticks run fireEnemyBullet: it tests the range, sets up a new
 * bullet and ends in startScaleObjectAnimation, which plays either the animation with smoke or the
 * flash with bouncing parts. A second timer leads from showFire to showFireOff. fixedUpdate stands
 * apart and just advances scaleAnimationFire when one is set.
 */
#include "enemies/EnemyGunTurret.h"

#include "destruction/ExplosionThread.h"
#include "enemies/EnemyBullet.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/FunctionJumpOneShot.h"
#include "utils/zStaticUtils.h"
#include "world/JumpCollision.h"

using engine::SceneObject;

namespace {
constexpr const char* kTurretHeroName = "Player";
constexpr float kTurretReach = 28;
constexpr float kTurretFireRate = 1;
constexpr float kTurretFlashTime = 0.2f;
// Any vertical length will do: the bullet normalises it.
constexpr float kTurretVertical = 90;
constexpr int kTurretBounce = 1;
}  // namespace

void EnemyGunTurret::start() {
    settaFire();
    if (animationFire) animator = animationFire->getComponent<engine::Animator>();
    player = SceneObject::find(kTurretHeroName);
    invokeRepeating("fireEnemyBullet", 0, kTurretFireRate);
    expTrhead = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
}

void EnemyGunTurret::fixedUpdate() {
    if (FunctionJumpOneShot* pop = scaleAnimationFire.get()) pop->ScaleUpdate();
}

// Exclusive on both sides: a turret at x 100 fires for a hero between 72 and 128. Height plays no
// part.
bool EnemyGunTurret::isNemicoMuoviti() const {
    if (!player) return false;
    const float hx = player->position().x;
    const float x = object().position().x;
    return hx > x - kTurretReach && hx < x + kTurretReach;
}

void EnemyGunTurret::fireEnemyBullet() {
    // Tested before the copy is made, so idle ticks create no bullets.
    if (!player || !EnemyBulletGo || !isNemicoMuoviti()) return;
    SceneObject* copy = zStaticUtils::istanziaNoPooler(EnemyBulletGo);
    if (!copy) return;
    copy->setPosition(object().position());
    auto* bullet = copy->getComponent<EnemyBullet>();
    if (!bullet) {
        engine::Log::error(describe() + ": the bullet '" + copy->name() + "' carries no EnemyBullet");
        return;
    }
    // Always the turret's speed, 0 included (a bullet that stands still).
    bullet->speed = speed;
    if (!bullet->target_Asse) {
        bullet->setDirection(0, fromDown ? kTurretVertical : -kTurretVertical);
    } else {
        // This kind of bullet starts at the muzzle marker if there is one; the vertical kind above
        // stays at the turret's own position.
        if (objectScale_firePosition) copy->setPosition(objectScale_firePosition->position());
        bullet->setDirectionRotate(object().rotation());
    }
    startScaleObjectAnimation();
}

void EnemyGunTurret::startScaleObjectAnimation() {
    if (isAnimazione) {
        if (!animationFire) return;
        zStaticUtils::playAnimation(animator, nomeAnimazione);
        // Smoke needs both the marker and expTrhead, which start creates after the timer is set
        // up.
        if (objectScale_firePosition && expTrhead)
            expTrhead->exp_fumo_grigio(objectScale_firePosition->position(), 0, 0);
        return;
    }
    // Without objectScale neither the flash nor the bounce of turretScale happens.
    if (!objectScale) return;
    showFire();
    if (auto* pad = objectScale->getComponent<JumpCollision>()) pad->caso = kTurretBounce;
    if (turretScale)
        if (auto* pad = turretScale->getComponent<JumpCollision>()) pad->caso = kTurretBounce;
}

void EnemyGunTurret::showFire() {
    if (!fire || !objectScale_firePosition) return;
    fire->setActive(true);
    // 0.2 s is well inside the 1 s between shots, so the flash is off again before the next one.
    invoke("showFireOff", kTurretFlashTime);
}

void EnemyGunTurret::showFireOff() {
    if (fire) fire->setActive(false);
}

void EnemyGunTurret::settaFire() {
    if (fire) fire->setActive(false);
}

ENGINE_REGISTER_COMPONENT(EnemyGunTurret, r) {
    r.field("speed", &EnemyGunTurret::speed);
    r.field("EnemyBulletGo", &EnemyGunTurret::EnemyBulletGo);
    r.field("fromDown", &EnemyGunTurret::fromDown);
    r.field("isAnimazione", &EnemyGunTurret::isAnimazione);
    r.field("animationFire", &EnemyGunTurret::animationFire);
    r.field("nomeAnimazione", &EnemyGunTurret::nomeAnimazione);
    r.field("turretScale", &EnemyGunTurret::turretScale);
    r.field("objectScale", &EnemyGunTurret::objectScale);
    r.field("fire", &EnemyGunTurret::fire);
    r.field("objectScale_firePosition", &EnemyGunTurret::objectScale_firePosition);
    r.field("scaleAnimationFire", &EnemyGunTurret::scaleAnimationFire);
    // fireEnemyBullet and showFireOff are started by name through invokeRepeating and invoke, so
    // their strings here must match the ones used there.
    r.method("fireEnemyBullet", &EnemyGunTurret::fireEnemyBullet);
    r.method("startScaleObjectAnimation", &EnemyGunTurret::startScaleObjectAnimation);
    r.method("showFire", &EnemyGunTurret::showFire);
    r.method("showFireOff", &EnemyGunTurret::showFireOff);
    r.method("settaFire", &EnemyGunTurret::settaFire);
}
