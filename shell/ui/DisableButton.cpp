/*
 * Registers DisableButton with the engine, exposing no fields or methods.
 */
#include "shell/ui/DisableButton.h"

ENGINE_REGISTER_COMPONENT(DisableButton, r) {}
