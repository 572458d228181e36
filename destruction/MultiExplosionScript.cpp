/*
 * Fires a trap by two paths that meet in fire(). Contact with the hero calls it at once, while
 * switches go through checkIfDestroyBlocco and explosion, which delay it through DestroyedDelay.
 * The laser reference is the shared state that tells whether the trap is still armed.
 */
#include "destruction/MultiExplosionScript.h"

#include "destruction/ExplosionController.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "world/GameButtonOnOff.h"

namespace {

constexpr float kTrapReleaseDelay = 0.05f;

}  // namespace

void MultiExplosionScript::start() { pInput = zStaticUtils::getPlayerInput(); }

void MultiExplosionScript::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("Player")) esplosioni();
}

// Repeats the attempt while the hero stays inside, so a key that arrives when he already stands
// there still releases the trap.
void MultiExplosionScript::onTriggerStay(engine::Collider& other) {
    if (other.compareTag("Player")) esplosioni();
}

void MultiExplosionScript::checkIfDestroyBlocco() {
    // An unset entry, or one without GameButtonOnOff, counts as off and holds the trap back. An
    // empty list passes and releases it.
    for (const engine::Ref<engine::SceneObject>& entry : listaBottoniAccesi) {
        const GameButtonOnOff* button = entry ? entry->getComponent<GameButtonOnOff>() : nullptr;
        if (!button || !button->is_Button_Activie()) return;
    }
    explosion();
}

void MultiExplosionScript::explosion() { invoke("DestroyedDelay", kTrapReleaseDelay); }

// A release that finds the trap still locked (no key yet) leaves it armed,
// so that its barrier can still open once the key comes.
void MultiExplosionScript::DestroyedDelay() {
    if (fire()) object().setActive(false);
}

void MultiExplosionScript::esplosioni() { fire(); }

bool MultiExplosionScript::fire() {
    engine::SceneObject* laser = laserDaDistruggere.get();
    // A barrier already on its way out counts as gone: the trap fires once.
    if (!laser || laser->isDestroying()) return false;
    // These checks come before any effect, so a refused call changes nothing and can be repeated
    // later.
    if (isKeyControl && !isKeyExp) return false;
    // With nothing to explode the barrier stays as well.
    if (listaExplosion.empty()) return false;
    for (const engine::Ref<engine::SceneObject>& entry : listaExplosion)
        if (entry)
            if (auto* controller = entry->getComponent<ExplosionController>()) controller->startExplosion();
    if (engine::SceneObject* electric = electricDaDistruggere.get()) engine::SceneObject::destroy(electric);
    // Marking the laser as destroyed is what makes the next fire() return false; contact releases
    // rely on this, since they don't switch the object off.
    engine::SceneObject::destroy(laser);
    return true;
}

void MultiExplosionScript::setKeyExp(bool control) { isKeyExp = control; }

void MultiExplosionScript::speedZero() {
    if (!isLaserEnemy) return;
    // Covers a hero that the lookup in start did not find.
    if (!pInput) pInput = zStaticUtils::getPlayerInput();
    if (PlayerInput* mover = pInput.get()) mover->isSpeedZeroPlayerIsKill = true;
}

ENGINE_REGISTER_COMPONENT(MultiExplosionScript, r) {
    r.field("laserDaDistruggere", &MultiExplosionScript::laserDaDistruggere);
    r.field("electricDaDistruggere", &MultiExplosionScript::electricDaDistruggere);
    r.field("listaBottoniAccesi", &MultiExplosionScript::listaBottoniAccesi);
    r.field("isLaserEnemy", &MultiExplosionScript::isLaserEnemy);
    r.field("isKeyControl", &MultiExplosionScript::isKeyControl);
    r.field("isKeyExp", &MultiExplosionScript::isKeyExp);
    r.field("listaExplosion", &MultiExplosionScript::listaExplosion);
    r.method("checkIfDestroyBlocco", &MultiExplosionScript::checkIfDestroyBlocco);
    r.method("explosion", &MultiExplosionScript::explosion);
    r.method("DestroyedDelay", &MultiExplosionScript::DestroyedDelay);
    r.method("esplosioni", &MultiExplosionScript::esplosioni);
    r.method("setKeyExp", &MultiExplosionScript::setKeyExp);
    r.method("speedZero", &MultiExplosionScript::speedZero);
}
