/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller5.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller5, r) { r.inherits<ObjectPooler>(); }
