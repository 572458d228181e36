/*
 * Covers a share of the distance to the tagged hero's x each frame, while y and z ease toward 0.
 */
#include "utils/Translate.h"

#include "engine/game.h"
#include "utils/z_nomi.h"

void Translate::start() { player = engine::SceneObject::findWithTag(z_nomi::collison_player3d); }

void Translate::update() {
    engine::SceneObject* hero = player.get();
    if (!hero) return;
    engine::SceneObject& self = object();
    const engine::Vector3 goal{hero->position().x, 0, 0};
    // With a 0.02 s frame the share is 0.022: from x 0 toward 10 the object moves 0.22.
    self.setPosition(engine::mathf::lerp(self.position(), goal, 1.1f * engine::Time::deltaTime()));
}

ENGINE_REGISTER_COMPONENT(Translate, r) { r.field("player", &Translate::player); }
