#include "utils/AutoDestroyDelay.h"

#include <string>

#include "engine/scene_object.h"
#include "utils/Pool.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

namespace {
// Made once: the name is past the short-string length, and every bubble and effect schedules it.
const std::string& endName() {
    static const std::string name = "DestroyObjectInstance";
    return name;
}
}  // namespace

void AutoDestroyDelay::start() {
    started_ = true;
    invoke(endName(), secondDelay);
}

void AutoDestroyDelay::onEnable() {
    // A revived copy lives a whole new life; its first life's timer was
    // armed by start.
    if (started_ && ownPool()) invoke(endName(), secondDelay);
}

void AutoDestroyDelay::onDisable() {
    // A copy put back early must not be ended in its next life by the timer
    // of this one.
    if (ownPool()) cancelInvoke(endName());
}

void AutoDestroyDelay::autoStart() {
    if (isPoolerObj)
        handBack();
    else
        invoke(endName(), secondDelay);
}

void AutoDestroyDelay::DestroyObjectInstance() {
    if (ownPool())
        handBack();
    else
        engine::SceneObject::destroy(gameObject());
}

Pool* AutoDestroyDelay::ownPool() const {
    engine::SceneObject* container = object().parent();
    if (!container) return nullptr;
    engine::SceneObject* holder = zStaticUtils::getPoolerList();
    auto* registry = holder ? holder->getComponent<Quarnel>() : nullptr;
    Pool* pool = registry ? registry->ReturnPool(container->name()) : nullptr;
    return pool && pool->Container.get() == container ? pool : nullptr;
}

void AutoDestroyDelay::handBack() {
    if (Pool* pool = ownPool())
        pool->Kill(gameObject());
    else
        object().setActive(false);
}

ENGINE_REGISTER_COMPONENT(AutoDestroyDelay, r) {
    r.field("secondDelay", &AutoDestroyDelay::secondDelay);
    r.field("isPoolerObj", &AutoDestroyDelay::isPoolerObj);
    r.method("autoStart", &AutoDestroyDelay::autoStart);
    r.method("DestroyObjectInstance", &AutoDestroyDelay::DestroyObjectInstance);
    r.method("setIsPoolerObj", &AutoDestroyDelay::setIsPoolerObj);
}
