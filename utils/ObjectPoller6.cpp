/*
 * Registers the class with the fields it inherits from ObjectPooler.
 */
#include "utils/ObjectPoller6.h"

ENGINE_REGISTER_COMPONENT(ObjectPoller6, r) { r.inherits<ObjectPooler>(); }
