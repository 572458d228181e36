/*
 * Finds the hero at start, like the left sensor, and registers the reference.
 */
#include "player/PlayerRightCollision.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void PlayerRightCollision::start() { player = zStaticUtils::getPlayer(); }

ENGINE_REGISTER_COMPONENT(PlayerRightCollision, r) { r.field("player", &PlayerRightCollision::player); }
