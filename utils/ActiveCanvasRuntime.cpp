/*
 * Activates the referenced canvas object at start through MakeActive, which is also registered by
 * name and ignores an empty reference.
 */
#include "utils/ActiveCanvasRuntime.h"

#include "engine/scene_object.h"

void ActiveCanvasRuntime::start() { MakeActive(); }

void ActiveCanvasRuntime::MakeActive() {
    if (engine::SceneObject* o = canvasObject.get()) o->setActive(true);
}

ENGINE_REGISTER_COMPONENT(ActiveCanvasRuntime, r) {
    r.field("canvasObject", &ActiveCanvasRuntime::canvasObject);
    r.method("MakeActive", &ActiveCanvasRuntime::MakeActive);
}
