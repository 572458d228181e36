/*
 * Registers the shadow marker with the engine, exposing no fields or methods.
 */
#include "destruction/CollisionBlobShadowCassa.h"

ENGINE_REGISTER_COMPONENT(CollisionBlobShadowCassa, r) {}
