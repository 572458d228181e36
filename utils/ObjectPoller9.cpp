/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller9.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller9, r) { r.inherits<ObjectPooler>(); }
