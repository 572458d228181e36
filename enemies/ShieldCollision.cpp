/*
 * Registers the shield marker by name, with no fields or methods.
 */
#include "enemies/ShieldCollision.h"

ENGINE_REGISTER_COMPONENT(ShieldCollision, r) {}
