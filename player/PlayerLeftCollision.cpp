/*
 * Looks up the hero when the component starts and registers that reference as a field.
 */
#include "player/PlayerLeftCollision.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void PlayerLeftCollision::start() { player = zStaticUtils::getPlayer(); }

ENGINE_REGISTER_COMPONENT(PlayerLeftCollision, r) { r.field("player", &PlayerLeftCollision::player); }
