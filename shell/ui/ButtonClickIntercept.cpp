/*
 * Registers ButtonClickIntercept with the engine, binding no fields or methods.
 */
#include "shell/ui/ButtonClickIntercept.h"

ENGINE_REGISTER_COMPONENT(ButtonClickIntercept, r) {}
