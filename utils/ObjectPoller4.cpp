/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller4.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller4, r) { r.inherits<ObjectPooler>(); }
