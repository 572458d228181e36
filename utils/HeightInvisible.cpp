/*
 * Registers the component with no fields or methods exposed.
 */
#include "utils/HeightInvisible.h"

ENGINE_REGISTER_COMPONENT(HeightInvisible, r) {}
