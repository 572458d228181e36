/*
 * Registers a component that exposes no fields or methods.
 */
#include "utils/z_spunti.h"

ENGINE_REGISTER_COMPONENT(z_spunti, r) {}
