/*
 * Registers the marker with the engine, exposing no fields or methods.
 */
#include "destruction/CollisionAndExplosion.h"

ENGINE_REGISTER_COMPONENT(CollisionAndExplosion, r) {}
