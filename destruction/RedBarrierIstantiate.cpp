/*
 * Brings in the red barrier when the hero crosses the trigger: it copies the template, hands the
 * copy its lifetime, shows a big red explosion at the trigger and then destroys the trigger.
 */
#include "destruction/RedBarrierIstantiate.h"

#include "destruction/BarrierRedDestroy.h"
#include "destruction/ExplosionThread.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void RedBarrierIstantiate::awake() { threadExp = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer()); }

void RedBarrierIstantiate::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    // The trigger is used once, even when two of the hero's shapes cross it in one step.
    if (object().isDestroying()) return;
    const engine::SceneObject* barrier = engine::Resources::loadTemplate(z_nomi::run_barrier_red);
    if (!barrier) {
        engine::Log::error(describe() + ": no template \"" + z_nomi::run_barrier_red + "\"");
        // Returning here leaves the trigger alive, so the next crossing tries again and logs
        // again.
        return;
    }
    engine::SceneObject* copy = engine::SceneObject::instantiate(*barrier);
    // The copy ends itself: with the default 12, it gets its delay here and no longer depends on
    // this object, which is destroyed below.
    if (auto* red = copy->getComponent<BarrierRedDestroy>()) red->DestroyWithDelay(secondAfterDestroy);
    else engine::Log::error(describe() + ": \"" + z_nomi::run_barrier_red + "\" carries no BarrierRedDestroy");
    if (!threadExp) threadExp = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
    threadExp->exp_red_big(object().position(), 0, 0);
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(RedBarrierIstantiate, r) {
    r.field("secondAfterDestroy", &RedBarrierIstantiate::secondAfterDestroy);
}
