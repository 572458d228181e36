/*
 * Makes the restart price editable per scene by registering costoInMonete as the component's
 * field.
 */
#include "world/RespawnCosto.h"

ENGINE_REGISTER_COMPONENT(RespawnCosto, r) { r.field("costoInMonete", &RespawnCosto::costoInMonete); }
