/*
 * Registers an empty component, so content can attach it without effect.
 */
#include "destruction/KeyExplosionStart.h"

ENGINE_REGISTER_COMPONENT(KeyExplosionStart, r) {}
