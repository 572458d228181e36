/*
 * Registers the component and exposes no fields or methods.
 */
#include "utils/CollisionNormalResetJump.h"

ENGINE_REGISTER_COMPONENT(CollisionNormalResetJump, r) {}
