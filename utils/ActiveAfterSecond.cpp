/*
 * Start schedules act by its registered name, and act then activates the referenced object, or
 * does nothing if the reference is empty.
 */
#include "utils/ActiveAfterSecond.h"

#include "engine/scene_object.h"

void ActiveAfterSecond::start() { invoke("act", secondAttiva); }

void ActiveAfterSecond::act() {
    if (engine::SceneObject* o = ogettoDaAttivare.get()) o->setActive(true);
}

ENGINE_REGISTER_COMPONENT(ActiveAfterSecond, r) {
    r.field("secondAttiva", &ActiveAfterSecond::secondAttiva);
    r.field("ogettoDaAttivare", &ActiveAfterSecond::ogettoDaAttivare);
    r.method("act", &ActiveAfterSecond::act);
}
