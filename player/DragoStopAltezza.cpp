/*
 * Exposes the marker's isStop flag to content under its own name.
 */
#include "player/DragoStopAltezza.h"

ENGINE_REGISTER_COMPONENT(DragoStopAltezza, r) { r.field("isStop", &DragoStopAltezza::isStop); }
