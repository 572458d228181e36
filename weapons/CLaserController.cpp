/*
 * Drives one beam for as long as its object is active. Each switch-on starts a routine that, once
 * per frame, takes the hooked object, moves the curve's last control point onto it and passes a
 * hit to the enemy behind it; with nothing hooked, the routine switches the object off. The two
 * hooked references are the state everything turns on: the code here only reads them, so they have
 * to be filled before the routine first looks, or the beam goes off at once.
 */
#include "weapons/CLaserController.h"

#include "enemies/EnemyColpito.h"
#include "enemies/VolatileAttachEnemyColpito.h"
#include "engine/bezier.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {

// Game seconds.
constexpr float kLaserFirstWait = 1;
constexpr float kLaserFirstCut = 2;
constexpr float kLaserFoundDelay = 5;

// The enemy component behind a hooked object: its own, or that of the enemy its aim point names.
EnemyColpito* laserEnemyOf(engine::SceneObject* go) {
    if (!go) return nullptr;
    // The object's own component wins; the aim point's link is followed only without one, and an
    // empty link ends in nullptr.
    if (auto* enemy = go->getComponent<EnemyColpito>()) return enemy;
    if (auto* aim = go->getComponent<VolatileAttachEnemyColpito>())
        if (engine::SceneObject* owner = aim->enemyColpito.get()) return owner->getComponent<EnemyColpito>();
    return nullptr;
}

}  // namespace

void CLaserController::start() {
    firstChild = zStaticUtils::getFirstChild(zStaticUtils::getFirstChild(zStaticUtils::getFirstChild(&object())));
    player = zStaticUtils::getPlayer();
    bezier = getComponentInChildren<engine::BezierCurve>();
    // Only the first switch-on of the object's life is cut short.
    invoke(kSpegniCall, kLaserFirstCut);
}

void CLaserController::onEnable() {
    startRoutine(beam());
    invoke(kNemicoTrovatoCall, kLaserFoundDelay);
}

engine::SceneObject* CLaserController::endPoint() const {
    engine::BezierCurve* curve = bezier.get();
    // Covers a call made while the cached reference is still empty; the result is not stored, so
    // the search repeats until start has filled it.
    if (!curve) curve = getComponentInChildren<engine::BezierCurve>();
    if (!curve || curve->controlPoints.empty()) return nullptr;
    return curve->controlPoints.back().get();
}

engine::Routine CLaserController::beam() {
    // The flag is set before the wait, so the delay is used up even if the beam goes off during
    // it. With the cut at 2 s, a first beam holding an enemy hits for about 1 s.
    if (!isFirstStart) {
        isFirstStart = true;
        co_await engine::wait::seconds(kLaserFirstWait);
    }
    for (;;) {
        // Looked up again each frame, because the curve's end or the hooked enemy may be gone
        // after the wait below.
        engine::SceneObject* end = endPoint();
        if (engine::SceneObject* enemy = nemicoColpito.get()) {
            if (end) end->setPosition(enemy->position());
            sendMessageToEnemy(enemy);
        } else if (engine::SceneObject* aim = nemicoColpitoApe.get()) {
            const engine::Vector3 p = aim->position();
            // The aim point's depth is dropped to 0, whereas a directly hooked enemy hands its own
            // z to the beam's end.
            if (end) end->setPosition({p.x, p.y, 0});
            sendMessageToEnemy(aim);
        } else {
            spegni();
            co_return;
        }
        co_await engine::wait::nextFrame();
    }
}

// At most one enemy gets the effect: the aim point is tried only when the directly hooked object
// is missing or has no EnemyColpito.
void CLaserController::sendExplosionANemico() {
    if (engine::SceneObject* enemy = nemicoColpito.get())
        if (auto* damage = enemy->getComponent<EnemyColpito>()) {
            damage->explosionLegataAlLaserCorrente(explosionLegataAlLaser);
            return;
        }
    if (engine::SceneObject* aim = nemicoColpitoApe.get())
        if (auto* link = aim->getComponent<VolatileAttachEnemyColpito>())
            if (engine::SceneObject* owner = link->enemyColpito.get())
                if (auto* damage = owner->getComponent<EnemyColpito>())
                    damage->explosionLegataAlLaserCorrente(explosionLegataAlLaser);
}

void CLaserController::sendMessageToEnemy(engine::SceneObject* go) {
    if (EnemyColpito* enemy = laserEnemyOf(go)) enemy->VolmarnHit(nullptr);
}

void CLaserController::spegni() { object().setActive(false); }

ENGINE_REGISTER_COMPONENT(CLaserController, r) {
    r.field("explosionLegataAlLaser", &CLaserController::explosionLegataAlLaser);
    r.field("offeset", &CLaserController::offeset);
    r.field("firstChild", &CLaserController::firstChild);
    r.field("posLeft", &CLaserController::posLeft);
    r.field("posRight", &CLaserController::posRight);
    r.field("isNemicoTrovato", &CLaserController::isNemicoTrovato);
    r.field("isFirstStart", &CLaserController::isFirstStart);
    r.field("enemies", &CLaserController::enemies);
    r.field("bezier", &CLaserController::bezier);
    r.field("nemicoColpito", &CLaserController::nemicoColpito);
    r.field("nemicoColpitoApe", &CLaserController::nemicoColpitoApe);
    r.method("sendExplosionANemico", &CLaserController::sendExplosionANemico);
    // Registered under the same constants that invoke is given, so the delayed calls and these
    // names cannot drift apart.
    r.method(CLaserController::kSpegniCall, &CLaserController::spegni);
    r.method(CLaserController::kNemicoTrovatoCall, &CLaserController::enableNemicoTrovato);
}
