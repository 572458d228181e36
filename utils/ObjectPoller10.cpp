/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller10.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller10, r) { r.inherits<ObjectPooler>(); }
