/*
 * Swaps the motorboat's gun when the player's collider touches this pickup, then destroys the
 * pickup. The gun is reached through the hero's boat object, so both must exist by then.
 */
#include "player/MotoscafoChangeArmCollider.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/Mots.h"

void MotoscafoChangeArmCollider::start() {
    if (engine::SceneObject* p = engine::SceneObject::find("Player")) player = p->getComponent<CharacterMove>();
}

void MotoscafoChangeArmCollider::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    // A name matching neither gun mounts nothing, but the pickup is still used up.
    if (nameArmaDaIstanziare == Mots::motoscafo_arma_2) player.checked()->getMotsObj().checked()->secletArma2();
    else if (nameArmaDaIstanziare == Mots::motoscafo_arma_1) player.checked()->getMotsObj().checked()->secletArma1();
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(MotoscafoChangeArmCollider, r) {
    r.field("player", &MotoscafoChangeArmCollider::player);
    r.field("nameArmaDaIstanziare", &MotoscafoChangeArmCollider::nameArmaDaIstanziare);
}
