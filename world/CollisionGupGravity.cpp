/*
 * Sets the main camera to a fixed orthographic size and hides the zone's own sprite when a
 * collider tagged CollisionTagPlayer enters. The zone itself stays in the scene.
 */
#include "world/CollisionGupGravity.h"

#include "engine/camera.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"

namespace {
constexpr float kGupCameraSize = 25;
}  // namespace

void CollisionGupGravity::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    // Without a main camera, the sprite is still hidden.
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = kGupCameraSize;
    particleStarExplosion();
}

void CollisionGupGravity::particleStarExplosion() {
    // Only the sprite is switched off, so the trigger keeps responding.
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
}

ENGINE_REGISTER_COMPONENT(CollisionGupGravity, r) {
    r.field("particle", &CollisionGupGravity::particle);
    r.method("particleStarExplosion", &CollisionGupGravity::particleStarExplosion);
}
