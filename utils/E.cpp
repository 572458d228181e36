/*
 * Registers the component and exposes no fields or methods.
 */
#include "utils/E.h"

ENGINE_REGISTER_COMPONENT(E, r) {}
