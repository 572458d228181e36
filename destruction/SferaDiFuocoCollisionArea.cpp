/*
 * Bursts the linked block into bones when the hero enters as a fireball, then removes this area so
 * that it works once.
 */
#include "destruction/SferaDiFuocoCollisionArea.h"

#include "destruction/WoodsCrash.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void SferaDiFuocoCollisionArea::start() { player = zStaticUtils::getPlayer(); }

void SferaDiFuocoCollisionArea::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Player")) explosionBones();
}

void SferaDiFuocoCollisionArea::explosionBones() {
    engine::SceneObject* block = woodsExp.get();
    if (!block) return;
    // Looks again in case the hero was not found at start.
    if (!player) player = zStaticUtils::getPlayer();
    const CharacterMove* hero = player.get();
    if (!hero || !hero->sferaFuoco) return;
    auto* wood = block->getComponent<WoodsCrash>();
    if (!wood) throw engine::MissingReferenceError("the fireball area's block carries no WoodsCrash");
    // For a crate, as for a hero who is no fireball, the area stays and can be entered again.
    if (wood->isCassa) return;
    wood->expBones();
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(SferaDiFuocoCollisionArea, r) {
    r.field("woodsExp", &SferaDiFuocoCollisionArea::woodsExp);
    r.method("explosionBones", &SferaDiFuocoCollisionArea::explosionBones);
}
