/*
 * Looks up the hero at start and keeps the reference.
 */
#include "utils/z_shader.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void z_shader::start() { player = zStaticUtils::getPlayer(); }

ENGINE_REGISTER_COMPONENT(z_shader, r) {}
