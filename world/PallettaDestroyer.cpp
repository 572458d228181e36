/*
 * Checks the tag of an entering collider, then the ball-game flag of the hero, before killing him.
 */
#include "world/PallettaDestroyer.h"

#include "engine/physics3d.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void PallettaDestroyer::start() { player = zStaticUtils::getPlayer(); }

void PallettaDestroyer::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    // Repeats the lookup when start() found no hero or the reference has since become empty.
    if (!player) player = zStaticUtils::getPlayer();
    CharacterMove* hero = player.get();
    if (hero && hero->getIsGiocoPalla()) hero->DistruggiPlayer();
}

ENGINE_REGISTER_COMPONENT(PallettaDestroyer, r) { (void)r; }
