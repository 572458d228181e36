/*
 * Registers the component and exposes its empty destroyAllChild method by name.
 */
#include "destruction/woodsPadreDestroy.h"

ENGINE_REGISTER_COMPONENT(woodsPadreDestroy, r) { r.method("destroyAllChild", &woodsPadreDestroy::destroyAllChild); }
