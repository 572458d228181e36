/*
 * Arms two independent named timers at start, one for each object to destroy, then runs the base
 * start. Each reference is resolved only when its timer fires, so an object that is unset or
 * already gone by then is skipped.
 */
#include "utils/AutoDeactive.h"

#include "engine/scene_object.h"

void AutoDeactive::start() {
    invoke("A_destroyAll", A_secAutodestroy);
    invoke("B_destroyAll", B_secAutodestroy);
    // The override replaces the base start, so the fade begins only through this call.
    FadeImageCanvas::start();
}

void AutoDeactive::A_destroyAll() {
    if (engine::SceneObject* o = A_objectDestroy.get()) engine::SceneObject::destroy(o);
}

void AutoDeactive::B_destroyAll() {
    if (engine::SceneObject* o = B_subObjectDestroy.get()) engine::SceneObject::destroy(o);
}

ENGINE_REGISTER_COMPONENT(AutoDeactive, r) {
    r.field("A_secAutodestroy", &AutoDeactive::A_secAutodestroy);
    r.field("A_objectDestroy", &AutoDeactive::A_objectDestroy);
    r.field("B_secAutodestroy", &AutoDeactive::B_secAutodestroy);
    r.field("B_subObjectDestroy", &AutoDeactive::B_subObjectDestroy);
    r.inherits<FadeImageCanvas>();
    r.method("A_destroyAll", &AutoDeactive::A_destroyAll);
    r.method("B_destroyAll", &AutoDeactive::B_destroyAll);
}
