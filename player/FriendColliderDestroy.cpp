/*
 * Kills the hero when an enemy missile of one tag touches this sensor. He is looked up afresh on
 * each such hit, so no start order matters.
 */
#include "player/FriendColliderDestroy.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

void FriendColliderDestroy::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("EnemyMissile1Type")) return;
    engine::SceneObject* hero = engine::SceneObject::find("Player");
    player = hero ? hero->getComponent<CharacterMove>() : nullptr;
    player.checked()->DistruggiPlayer();
}

ENGINE_REGISTER_COMPONENT(FriendColliderDestroy, r) { r.field("player", &FriendColliderDestroy::player); }
