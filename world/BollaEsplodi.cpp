#include "world/BollaEsplodi.h"

#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void BollaEsplodi::start() {
    rangeTimerExplosion = static_cast<float>(engine::Random::range(1, 4));
    invoke("expBubble", rangeTimerExplosion);
}

void BollaEsplodi::fixedUpdate() {
    if (object().position().x > maxUpper) expBubble();
}

void BollaEsplodi::expBubble() {
    if (engine::SceneObject* t = esplosioneBolla.get()) {
        engine::SceneObject* burst = engine::SceneObject::instantiate(*t);
        burst->setPosition(object().position());
        if (engine::SceneObject* shown = zStaticUtils::getFirstChild(burst)) shown->setActive(true);
    } else {
        engine::Log::error(describe() + ": no esplosioneBolla to show");
    }
    // Past maxUpper it bursts at every step: a removal already pending is due
    // sooner than a new one and takes the bubble with all later ones, so one
    // pending removal does what a removal per burst would.
    static const std::string kRemoval = "destroyConRitardo";
    if (!isInvoking(kRemoval)) invoke(kRemoval, 1);
}

void BollaEsplodi::destroyConRitardo() { engine::SceneObject::destroy(&object()); }

ENGINE_REGISTER_COMPONENT(BollaEsplodi, r) {
    r.field("esplosioneBolla", &BollaEsplodi::esplosioneBolla);
    r.field("maxUpper", &BollaEsplodi::maxUpper);
    r.method("expBubble", &BollaEsplodi::expBubble);
    r.method("destroyConRitardo", &BollaEsplodi::destroyConRitardo);
}
