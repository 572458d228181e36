/*
 * Copies the target's x and y plus the offsets onto its own object every frame, and leaves the
 * object where it is while there is no target.
 */
#include "utils/Follow.h"

#include "utils/z_nomi.h"

void Follow::start() {
    if (!player) player = engine::SceneObject::findWithTag(z_nomi::collison_player3d);
}

void Follow::update() {
    engine::SceneObject* p = player.get();
    if (!p) return;
    engine::Vector3 at = p->position();
    object().setPosition({at.x + offsetX, at.y + offsetY, 0});
}

ENGINE_REGISTER_COMPONENT(Follow, r) {
    r.field("player", &Follow::player);
    r.field("offsetX", &Follow::offsetX);
    r.field("offsetY", &Follow::offsetY);
}
