/*
 * Schedules the destruction at start, so timeOut must be set before then.
 */
#include "utils/TimedSelfDestruct.h"

#include "engine/scene_object.h"

void TimedSelfDestruct::start() { engine::SceneObject::destroy(gameObject(), timeOut); }

ENGINE_REGISTER_COMPONENT(TimedSelfDestruct, r) { r.field("timeOut", &TimedSelfDestruct::timeOut); }
