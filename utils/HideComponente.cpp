/*
 * Registers a component that exposes no fields or methods.
 */
#include "utils/HideComponente.h"

ENGINE_REGISTER_COMPONENT(HideComponente, r) {}
