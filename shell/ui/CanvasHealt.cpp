/*
 * Registers CanvasHealt with the engine, binding no fields or methods.
 */
#include "shell/ui/CanvasHealt.h"

ENGINE_REGISTER_COMPONENT(CanvasHealt, r) {}
