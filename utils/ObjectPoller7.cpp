/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller7.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller7, r) { r.inherits<ObjectPooler>(); }
