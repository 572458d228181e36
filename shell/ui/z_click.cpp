/*
 * Registers a component that exposes no fields or methods to the engine.
 */
#include "shell/ui/z_click.h"

ENGINE_REGISTER_COMPONENT(z_click, r) {}
