/*
 * Ends a pistol bullet, or resets the hero's side-terrain state, when either leaves the trigger.
 */
#include "world/ExitTerrainLaterale.h"

#include "engine/physics3d.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

void ExitTerrainLaterale::start() { player = zStaticUtils::getPlayer(); }

void ExitTerrainLaterale::onTriggerExit(engine::Collider& other) {
    // Bullets are handled before the hero is tested, so they explode without him too.
    if (other.compareTag("bullet_pistol_one")) {
        if (auto* shot = other.getComponent<CollisioneMissile>()) shot->checkExplosionAndDestroy();
        return;
    }
    if (!other.compareTag("Player") || !player) return;
    player->jumpAnimation_Only();
    // A missing input object skips only this flag; the resets below still run.
    if (engine::SceneObject* input = player->getPInput())
        if (auto* mover = input->getComponent<PlayerInput>()) mover->setIsInLateraTerrain(false);
    player->resetJumpLeftRight();
    player->crashTerrainPlayStop(false);
}

ENGINE_REGISTER_COMPONENT(ExitTerrainLaterale, r) {}
