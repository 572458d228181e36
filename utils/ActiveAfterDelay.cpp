/*
 * Shows a cover object, then swaps it for goActive after a delay; with goActive empty, no swap is
 * scheduled.
 */
#include "utils/ActiveAfterDelay.h"

#include "engine/scene_object.h"

void ActiveAfterDelay::start() {
    if (engine::SceneObject* o = blackStop.get()) o->setActive(true);
    if (goActive) invoke("attivaGo", delayStart);
}

void ActiveAfterDelay::attivaGo() {
    // Both references are tested again, since either may be empty once the delay ends.
    if (engine::SceneObject* o = blackStop.get()) o->setActive(false);
    if (engine::SceneObject* o = goActive.get()) o->setActive(true);
}

ENGINE_REGISTER_COMPONENT(ActiveAfterDelay, r) {
    r.field("blackStop", &ActiveAfterDelay::blackStop);
    r.field("delayStart", &ActiveAfterDelay::delayStart);
    r.field("goActive", &ActiveAfterDelay::goActive);
    r.method("attivaGo", &ActiveAfterDelay::attivaGo);
}
