/*
 * Finds the hero at start, or later if that failed, and destroys him when this object goes out of
 * view during the ball game.
 */
#include "player/InvisibleIsDie.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void InvisibleIsDie::start() { player = zStaticUtils::getPlayer(); }

void InvisibleIsDie::onBecameInvisible() {
    if (!player) player = zStaticUtils::getPlayer();
    CharacterMove& h = *player.checked();
    if (h.getIsGiocoPalla()) h.DistruggiPlayer();
}

ENGINE_REGISTER_COMPONENT(InvisibleIsDie, r) { r.field("player", &InvisibleIsDie::player); }
