/*
 * Finds the unit direction to the axis at start; on contact it scales that by force, applies it to
 * the hero's body and hands the same vector to heropush.
 */
#include "world/AddForceToDirection.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/HeroPush.h"

void AddForceToDirection::start() {
    engine::SceneObject* axis = target_Asse.get();
    if (!axis) return;
    normalizeDirection_Asse = (axis->position() - object().position()).normalized();
    player = zStaticUtils::getCharacterMove();
}

void AddForceToDirection::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer") || !player) return;
    engine::Rigidbody2D& body = *player->rb.checked();
    // Drops the arrival speed first, so that it does not add to the push.
    body.setVelocity({0, 0});
    // An axis 3 right and 4 up gives (0.6, 0.8), so a force of 100 pushes by (60, 80).
    const engine::Vector3 push = normalizeDirection_Asse * force;
    body.addForce({push.x, push.y}, engine::ForceMode2D::Force);
    heropush::push(*player, {push.x, push.y}, true);
}

ENGINE_REGISTER_COMPONENT(AddForceToDirection, r) {
    r.field("target_Asse", &AddForceToDirection::target_Asse);
    r.field("force", &AddForceToDirection::force);
}
