/*
 * Registers the component and exposes its image reference as a field.
 */
#include "shell/ui/arm_background.h"

#include "engine/ui.h"

ENGINE_REGISTER_COMPONENT(arm_background, r) { r.field("background", &arm_background::background); }
