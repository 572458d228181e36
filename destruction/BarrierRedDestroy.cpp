/*
 * Sorts each contact by the other object's tag: enemies are destroyed with their coins and wooden
 * blocks start their own explosion. The barrier's own end runs apart from this, from
 * DestroyWithDelay through a timed call to distruggiElement. Both awake and that last step get the
 * explosion catalogue through catalogue(), which makes it on first use.
 */
#include "destruction/BarrierRedDestroy.h"

#include <string>

#include "destruction/ExplosionThread.h"
#include "destruction/WoodsCrash.h"
#include "enemies/EnemyColpito.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "utils/zStaticUtils.h"

void BarrierRedDestroy::awake() { catalogue(); }

// A copy's caller may come before the copy wakes (an inactive template).
ExplosionThread& BarrierRedDestroy::catalogue() {
    // Made once and then kept, so it does not matter whether awake or distruggiElement asks first.
    if (!threadExp) threadExp = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
    return *threadExp;
}

void BarrierRedDestroy::onTriggerEnter(engine::Collider& other) {
    // The flag stops contacts only; a delayed explosion still takes place.
    if (isInstantiateElement) return;
    // The tag is lowered and searched for a part of a word, so "Enemy" and "enemies" both match
    // "enem".
    const std::string tag = engine::toLowerAscii(other.tag());
    if (tag.find("enem") != std::string::npos) {
        EnemyColpito* enemy = other.object().getComponent<EnemyColpito>();
        // An enemy without the component is logged and left alone, while a wooden block without
        // its component raises an error below.
        if (!enemy) {
            engine::Log::warning(describe() + ": the enemy '" + other.object().name() + "' has no EnemyColpito");
            return;
        }
        enemy->destroyWithCoins();
    } else if (tag.find("woods_exp") != std::string::npos) {
        WoodsCrash* block = other.object().getComponent<WoodsCrash>();
        if (!block) throw engine::MissingReferenceError("the red barrier's block carries no WoodsCrash");
        block->startExp();
    }
}

void BarrierRedDestroy::DestroyWithDelay(float secondAfter) { invoke("distruggiElement", secondAfter); }

void BarrierRedDestroy::distruggiElement() {
    // The position is read when the delay has run out, so the explosion appears where the barrier
    // is by then.
    catalogue().exp_red_big(object().position(), 0, 0);
    engine::SceneObject::destroy(&object());
}

ENGINE_REGISTER_COMPONENT(BarrierRedDestroy, r) {
    r.field("isInstantiateElement", &BarrierRedDestroy::isInstantiateElement);
    r.method("DestroyWithDelay", &BarrierRedDestroy::DestroyWithDelay);
    r.method("distruggiElement", &BarrierRedDestroy::distruggiElement);
}
