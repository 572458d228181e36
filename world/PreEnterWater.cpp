/*
 * Holds a flag on the hero's PlayerInput while terrain touches this trigger and releases it on
 * exit, reaching that input through the CharacterMove found at start.
 */
#include "world/PreEnterWater.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/z_nomi.h"

namespace {

// Gives null as soon as one link from hero to input is missing, so callers need a single test.
PlayerInput* guardMoverOf(const engine::Ref<CharacterMove>& player) {
    CharacterMove* hero = player.get();
    engine::SceneObject* o = hero ? hero->getPInput() : nullptr;
    return o ? o->getComponent<PlayerInput>() : nullptr;
}

}  // namespace

void PreEnterWater::start() {
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
}

void PreEnterWater::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::terrain)) return;
    if (PlayerInput* mover = guardMoverOf(player)) mover->setIsControlWater(true);
}

// Sets the flag again on each stay call: if two terrain pieces overlap and one leaves, its exit
// clears the flag and the other's stay restores it.
void PreEnterWater::onTriggerStay(engine::Collider& other) { onTriggerEnter(other); }

void PreEnterWater::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag(z_nomi::terrain)) return;
    PlayerInput* mover = guardMoverOf(player);
    if (!mover) return;
    mover->setIsControlWater(false);
    // A hero already swimming gets the underwater radius now that the guard is off. player
    // resolves here because guardMoverOf() has just returned a mover through it.
    if (player->getIsNuota()) mover->settaRadiousCharacterControllerUnderWater();
}

ENGINE_REGISTER_COMPONENT(PreEnterWater, r) { r.field("player", &PreEnterWater::player); }
