/*
 * Registers the component with no fields or methods of its own.
 */
#include "utils/AttivaTestoAlloStart.h"

ENGINE_REGISTER_COMPONENT(AttivaTestoAlloStart, r) {}
