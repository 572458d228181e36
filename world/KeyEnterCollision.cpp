/*
 * Reacts once to the hero's touch: it sets off the explosion through the helper made in start,
 * tells the block named by multiExp that the key was used, and removes itself.
 */
#include "world/KeyEnterCollision.h"

#include "destruction/ExplosionThread.h"
#include "destruction/MultiExplosionScript.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void KeyEnterCollision::start() { expThread = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer()); }

void KeyEnterCollision::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player") || tipoExplosion != red_explosion) return;
    if (expThread) expThread->exp_red_big(object().position(), 0, 0);
    // The block is optional: without one, or without its script, the burst and the removal still
    // happen.
    if (engine::SceneObject* block = multiExp.get())
        if (auto* gate = block->getComponent<MultiExplosionScript>()) gate->setKeyExp(true);
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(KeyEnterCollision, r) {
    r.field("multiExp", &KeyEnterCollision::multiExp);
    r.field("tipoExplosion", &KeyEnterCollision::tipoExplosion);
}
