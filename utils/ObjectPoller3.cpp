/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller3.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller3, r) { r.inherits<ObjectPooler>(); }
