/*
 * Registers the component under its name, exposing no members.
 */
#include "utils/MeshColor.h"

ENGINE_REGISTER_COMPONENT(MeshColor, r) {}
