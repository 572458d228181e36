/*
 * Registers the component with no fields or methods of its own.
 */
#include "utils/NewBehaviourScript.h"

ENGINE_REGISTER_COMPONENT(NewBehaviourScript, r) {}
