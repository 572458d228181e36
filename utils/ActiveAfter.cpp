/*
 * Makes a target object active after a delay or at once. Start also gives the black cover its
 * timed self-destruct, then reaches attiva either through invoke or by a direct call, and attiva
 * picks the target.
 */
#include "utils/ActiveAfter.h"

#include "engine/scene_object.h"
#include "utils/TimedSelfDestruct.h"
#include "utils/zStaticUtils.h"

namespace {
// The black cover of the splash goes by itself after this long.
constexpr const char* kBlackCover = "BlackPControl-STR";
constexpr float kBlackCoverLifetime = 3.8f;
}  // namespace

void ActiveAfter::start() {
    if (name() == kBlackCover) object().addComponent<TimedSelfDestruct>(kBlackCoverLifetime);
    if (secondAfter > 0)
        invoke("attiva", secondAfter);
    else
        attiva();
}

void ActiveAfter::attiva() {
    if (engine::SceneObject* scene = sceneLoad.get()) {
        // sceneLoad takes precedence: returning here leaves both the first child and
        // deactiveObjectOnStart as they were.
        scene->setActive(true);
        return;
    }
    if (engine::SceneObject* child = zStaticUtils::getFirstChild(gameObject())) child->setActive(true);
    if (engine::SceneObject* o = deactiveObjectOnStart.get()) o->setActive(false);
}

ENGINE_REGISTER_COMPONENT(ActiveAfter, r) {
    r.field("deactiveObjectOnStart", &ActiveAfter::deactiveObjectOnStart);
    r.field("sceneLoad", &ActiveAfter::sceneLoad);
    r.field("secondAfter", &ActiveAfter::secondAfter);
    r.method("attiva", &ActiveAfter::attiva);
}
