/*
 * Hides the chain at start and lets the trigger callbacks switch it, ignoring colliders without
 * the player's tag on entry and exit alike.
 */
#include "world/MyRopeRigidBody.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void MyRopeRigidBody::start() {
    player = zStaticUtils::getCharacterMove();
    if (engine::SceneObject* chain = gameObjectDaAttivare.get()) chain->setActive(false);
}

void MyRopeRigidBody::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject()->compareTag(z_nomi::collison_player)) return;
    if (engine::SceneObject* chain = gameObjectDaAttivare.get()) chain->setActive(true);
}

void MyRopeRigidBody::onTriggerExit2D(engine::Collider2D& other) {
    if (!other.gameObject()->compareTag(z_nomi::collison_player)) return;
    // Leaving the zone while on the rope must not hide it under the hero, so the chain stays on
    // until a later exit finds him off it.
    if (player.checked()->getIsInRope()) return;
    if (engine::SceneObject* chain = gameObjectDaAttivare.get()) chain->setActive(false);
}

ENGINE_REGISTER_COMPONENT(MyRopeRigidBody, r) {
    r.field("gameObjectDaAttivare", &MyRopeRigidBody::gameObjectDaAttivare);
    r.field("player", &MyRopeRigidBody::player);
}
