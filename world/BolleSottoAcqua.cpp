/*
 * Keeps a stream of bubbles going through a delayed call that renews itself: start checks the
 * template and schedules the first bubble, and an emission places a copy at this object, hands it
 * maxUpper and schedules the next.
 */
#include "world/BolleSottoAcqua.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "world/BollaEsplodi.h"

namespace {
constexpr float kBubbleStreamSeconds = 0.2f;
}  // namespace

void BolleSottoAcqua::start() {
    const engine::SceneObject* t = bollaDaIstanziare.get();
    if (!t || !t->getComponent<BollaEsplodi>()) {
        engine::Log::error(describe() + ": bollaDaIstanziare needs a BollaEsplodi; no bubbles");
        return;
    }
    invoke("IstanziaBolla", kBubbleStreamSeconds);
}

void BolleSottoAcqua::IstanziaBolla() {
    engine::SceneObject* t = bollaDaIstanziare.get();
    // A template gone by now ends the stream for good, because the next emission is scheduled
    // further down.
    if (!t) return;
    engine::SceneObject* bubble = engine::SceneObject::instantiate(*t);
    bubble->setPosition(object().position());
    if (auto* burst = bubble->getComponent<BollaEsplodi>()) burst->maxUpper = maxUpper;
    invoke("IstanziaBolla", kBubbleStreamSeconds);
}

ENGINE_REGISTER_COMPONENT(BolleSottoAcqua, r) {
    r.field("bollaDaIstanziare", &BolleSottoAcqua::bollaDaIstanziare);
    r.field("maxUpper", &BolleSottoAcqua::maxUpper);
    r.method("IstanziaBolla", &BolleSottoAcqua::IstanziaBolla);
}
