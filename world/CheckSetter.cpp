/*
 * Turns 2D trigger entries and exits into one of two flags on a CheckController carried by another
 * object. The collider is not filtered by tag.
 */
#include "world/CheckSetter.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/CheckController.h"

void CheckSetter::onTriggerEnter2D(engine::Collider2D&) { setFlag(true); }

void CheckSetter::onTriggerExit2D(engine::Collider2D&) { setFlag(false); }

void CheckSetter::setFlag(bool on) {
    engine::SceneObject* holder = checkController.get();
    // An empty reference is ignored, but an object lacking the controller throws.
    if (!holder) return;
    auto* sensor = holder->getComponent<CheckController>();
    if (!sensor) throw engine::MissingReferenceError(describe() + ": its checkController object has no CheckController");
    // Numbers other than 1 and 2 change nothing.
    if (checkNumber == 1) sensor->isController1 = on;
    else if (checkNumber == 2) sensor->isController2 = on;
}

ENGINE_REGISTER_COMPONENT(CheckSetter, r) {
    r.field("checkNumber", &CheckSetter::checkNumber);
    r.field("checkController", &CheckSetter::checkController);
}
