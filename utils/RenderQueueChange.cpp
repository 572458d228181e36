/*
 * Registers the component with the engine, exposing no fields or methods.
 */
#include "utils/RenderQueueChange.h"

ENGINE_REGISTER_COMPONENT(RenderQueueChange, r) {}
