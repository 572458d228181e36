/*
 * Sends entry and stay through one handler, which filters on the tag and leaves the explosion and
 * the removal to the shot's own CollisioneMissile.
 */
#include "weapons/bullet_one_collider.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "weapons/CollisioneMissile.h"

void bullet_one_collider::onTriggerEnter(engine::Collider& other) { stopShot(other); }
void bullet_one_collider::onTriggerStay(engine::Collider& other) { stopShot(other); }

void bullet_one_collider::stopShot(engine::Collider& other) {
    if (!other.compareTag("bullet_pistol_one")) return;
    if (auto* shot = other.object().getComponent<CollisioneMissile>()) shot->checkExplosionAndDestroy();
}

ENGINE_REGISTER_COMPONENT(bullet_one_collider, r) { (void)r; }
