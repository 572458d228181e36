/*
 * Registers an empty component with no fields or methods.
 */
#include "utils/y.h"

ENGINE_REGISTER_COMPONENT(y, r) {}
