/*
 * Makes a chain's links passable by turning their colliders into triggers, then solid again after
 * a delay. disableChainSecond begins the cycle and ripristinaTag reschedules itself, both working
 * on the list that start builds.
 */
#include "world/DisableChainTime.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

namespace {
void chainLinksPassable(const std::vector<engine::Ref<engine::SceneObject>>& links, bool passable) {
    for (const engine::Ref<engine::SceneObject>& entry : links) {
        engine::SceneObject* link = entry.get();
        if (!link) continue;
        if (auto* box = link->getComponent<engine::BoxCollider2D>()) box->isTrigger = passable;
        if (auto* circle = link->getComponent<engine::CircleCollider2D>()) circle->isTrigger = passable;
    }
}
}  // namespace

// Replaces a list set in the scene.
void DisableChainTime::start() { listaFigli = zStaticUtils::getChildList(&object()); }

void DisableChainTime::disableChainSecond() {
    chainLinksPassable(listaFigli, true);
    // Drops a repeat still pending from an earlier call. If one were due in 0.1 s, the links would
    // turn solid then instead of after the full secondDealy.
    cancelInvoke("ripristinaTag");
    invoke("ripristinaTag", secondDealy);
}

void DisableChainTime::ripristinaTag() {
    chainLinksPassable(listaFigli, false);
    invoke("ripristinaTag", secondDealy);
}

ENGINE_REGISTER_COMPONENT(DisableChainTime, r) {
    r.field("secondDealy", &DisableChainTime::secondDealy);
    r.field("listaFigli", &DisableChainTime::listaFigli);
    r.method("disableChainSecond", &DisableChainTime::disableChainSecond);
    r.method("ripristinaTag", &DisableChainTime::ripristinaTag);
}
