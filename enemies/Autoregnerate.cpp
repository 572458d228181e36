/*
 * Runs the wave cycle as a chain of timed calls. lanciaControlli spawns a wave if none is alive
 * and arms the check; the check then schedules either lanciaControlli again or, while minions
 * live, iniziliazzaControlli, which arms the next check. listaNemiciIstanziati is the state they
 * share: popolaNemici fills it and the death test reads it.
 */
#include "enemies/Autoregnerate.h"

#include "enemies/z_enemyFollowPlayer.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void Autoregnerate::lanciaControlli() {
    popolaNemici();
    iniziliazzaControlli();
}

bool Autoregnerate::isEnemyDistrutti() const {
    if (listaNemici.empty()) return true;
    // A wrapper outlives its minion, so death shows as a wrapper without a first child; a wrapper
    // that is itself gone counts as dead too.
    for (const engine::Ref<engine::SceneObject>& wrapper : listaNemiciIstanziati)
        if (wrapper && zStaticUtils::getFirstChild(wrapper)) return false;
    return true;
}

bool Autoregnerate::isAllEnemyDestroy() {
    if (!isEnemyDistrutti()) return false;
    listaNemiciIstanziati.clear();
    return true;
}

// Centres the patrol on the minion's present x, so the copy must already be placed: x 40 with
// offset 10 gives 30 to 50.
void Autoregnerate::settaDistanzaDaPercorrere(const engine::Ref<engine::SceneObject>& go, float offset, float speed) {
    engine::SceneObject* minion = zStaticUtils::getFirstChild(go);
    auto* brain = minion ? minion->getComponent<z_enemyFollowPlayer>() : nullptr;
    if (!brain) return;
    const float x = minion->position().x;
    brain->settaMin(x - offset);
    brain->settaMax(x + offset);
    brain->speed = speed;
}

void Autoregnerate::iniziliazzaControlli() {
    // Replaces a pending check, so repeated calls do not stack timers.
    cancelInvoke(kCheckCall);
    invoke(kCheckCall, tempoDiRiparenzaCreazione);
}

void Autoregnerate::checkEnemyEmptyAndCreate() {
    if (!boss) return;  // the boss is gone: the cycle ends for good
    if (isEnemyDistrutti()) {
        // With the default 10 seconds, a wave spawned at 0 and dead by the check at 10 is followed
        // by the next at 20.
        invoke(kLanciaCall, tempoDiRiparenzaCreazione);
        return;
    }
    cancelInvoke(kCheckCall);
    cancelInvoke(kInitCall);
    // While minions live, the next check comes two delays later, as this call only arms it: checks
    // at 10, 30, 50 with the default.
    invoke(kInitCall, tempoDiRiparenzaCreazione);
}

// The spawn point's speed; a point the list does not reach keeps the
// template's own (a minion without a brain has none to keep).
float Autoregnerate::speedFor(std::size_t i, engine::SceneObject& copy) const {
    if (i < listaSpeedNemici.size()) return listaSpeedNemici[i];
    engine::SceneObject* minion = zStaticUtils::getFirstChild(&copy);
    const auto* brain = minion ? minion->getComponent<z_enemyFollowPlayer>() : nullptr;
    return brain ? brain->speed : 0;
}

void Autoregnerate::popolaNemici() {
    // Keeps waves from overlapping and also empties the list of the dead wave before it is
    // refilled.
    if (!isAllEnemyDestroy()) return;
    engine::SceneObject* tmpl = listaNemici.empty() ? nullptr : listaNemici.front().get();
    if (!tmpl) {
        // Without a template nothing spawns and the minions count as dead.
        if (!listaPosizioni.empty()) engine::Log::error("Autoregnerate on \"" + object().name() + "\": no minion template");
        return;
    }
    for (std::size_t i = 0; i < listaPosizioni.size(); ++i) {
        engine::SceneObject* point = listaPosizioni[i].get();
        // Skipping an empty point keeps the index, so the later speeds still match their points.
        if (!point) continue;
        engine::SceneObject* copy = engine::SceneObject::instantiate(*tmpl, point->position(), tmpl->rotation());
        settaDistanzaDaPercorrere(copy, offsetDistance, speedFor(i, *copy));
        listaNemiciIstanziati.emplace_back(copy);
    }
}

ENGINE_REGISTER_COMPONENT(Autoregnerate, r) {
    r.field("boss", &Autoregnerate::boss);
    r.field("offsetDistance", &Autoregnerate::offsetDistance);
    r.field("tempoDiRiparenzaCreazione", &Autoregnerate::tempoDiRiparenzaCreazione);
    r.field("listaSpeedNemici", &Autoregnerate::listaSpeedNemici);
    r.field("listaNemici", &Autoregnerate::listaNemici);
    r.field("listaPosizioni", &Autoregnerate::listaPosizioni);
    r.field("listaNemiciIstanziati", &Autoregnerate::listaNemiciIstanziati);
    // The timed calls go by name, so these three registrations use the same constants as invoke.
    r.method(Autoregnerate::kLanciaCall, &Autoregnerate::lanciaControlli);
    r.method("isEnemyDistrutti", &Autoregnerate::isEnemyDistrutti);
    r.method("isAllEnemyDestroy", &Autoregnerate::isAllEnemyDestroy);
    r.method(Autoregnerate::kInitCall, &Autoregnerate::iniziliazzaControlli);
    r.method(Autoregnerate::kCheckCall, &Autoregnerate::checkEnemyEmptyAndCreate);
    r.method("popolaNemici", &Autoregnerate::popolaNemici);
}
