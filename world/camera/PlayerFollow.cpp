/*
 * Copies the hero's x onto its own object each frame; y and z are read from that object first and
 * go back unchanged. Without a hero the object stays where it is.
 */
#include "world/camera/PlayerFollow.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"

void PlayerFollow::start() {
    if (player) return;
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
}

void PlayerFollow::update() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    engine::SceneObject& self = object();
    engine::Vector3 p = self.position();
    p.x = hero->object().position().x;
    self.setPosition(p);
}

ENGINE_REGISTER_COMPONENT(PlayerFollow, r) { r.field("player", &PlayerFollow::player); }
