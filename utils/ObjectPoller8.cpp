/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller8.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller8, r) { r.inherits<ObjectPooler>(); }
