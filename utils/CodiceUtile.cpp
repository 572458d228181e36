/*
 * Registers the component and exposes no fields or methods.
 */
#include "utils/CodiceUtile.h"

ENGINE_REGISTER_COMPONENT(CodiceUtile, r) {}
