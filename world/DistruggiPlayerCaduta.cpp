/*
 * Fetches the hero at start and registers no fields for the scene.
 */
#include "world/DistruggiPlayerCaduta.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void DistruggiPlayerCaduta::start() { player = zStaticUtils::getPlayer(); }

ENGINE_REGISTER_COMPONENT(DistruggiPlayerCaduta, r) { (void)r; }
