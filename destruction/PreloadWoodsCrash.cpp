/*
 * Registers a component without fields or methods, purely for tagging.
 */
#include "destruction/PreloadWoodsCrash.h"

ENGINE_REGISTER_COMPONENT(PreloadWoodsCrash, r) {}
