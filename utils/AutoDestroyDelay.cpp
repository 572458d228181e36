#include "utils/AutoDestroyDelay.h"

#include "engine/scene_object.h"

void AutoDestroyDelay::start() { invoke("DestroyObjectInstance", secondDelay); }

void AutoDestroyDelay::autoStart() {
    if (isPoolerObj)
        object().setActive(false);
    else
        invoke("DestroyObjectInstance", secondDelay);
}

void AutoDestroyDelay::DestroyObjectInstance() { engine::SceneObject::destroy(gameObject()); }

ENGINE_REGISTER_COMPONENT(AutoDestroyDelay, r) {
    r.field("secondDelay", &AutoDestroyDelay::secondDelay);
    r.field("isPoolerObj", &AutoDestroyDelay::isPoolerObj);
    r.method("autoStart", &AutoDestroyDelay::autoStart);
    r.method("DestroyObjectInstance", &AutoDestroyDelay::DestroyObjectInstance);
    r.method("setIsPoolerObj", &AutoDestroyDelay::setIsPoolerObj);
}
