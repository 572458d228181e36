/*
 * Removes a pillar on its first contact with either kind of blade, leaving its break effect in its
 * place. A Barrier that lists this object notices the loss through its own reference, not through
 * isPirulettoDistrutto.
 */
#include "destruction/BarrierPirulettoScript.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void BarrierPirulettoScript::awake() { objCurrent = &object(); }

void BarrierPirulettoScript::onTriggerEnter(engine::Collider& other) {
    const engine::Ref<engine::Collider> shape = &other;
    if (!zStaticUtils::isSpada(shape) && !zStaticUtils::isSpadaElectric(shape)) return;
    isPirulettoDistrutto = true;
    if (const engine::SceneObject* effect = esplosionePiruletto.get())
        engine::SceneObject::instantiate(*effect, object().position(), effect->rotation());
    // The pillar goes even when it has no break effect bound.
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(BarrierPirulettoScript, r) {
    r.field("isPirulettoDistrutto", &BarrierPirulettoScript::isPirulettoDistrutto);
    r.field("esplosionePiruletto", &BarrierPirulettoScript::esplosionePiruletto);
}
