/*
 * Places its object beside a target in each unpaused frame, with isRotate choosing the x offset.
 * awake makes one half-turn without touching isRotate; after that ruotaPersonaggio180 changes
 * rotation and flag together, so that the offset matches the facing.
 */
#include "enemies/followTarget.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void followTarget::awake() {
    player = zStaticUtils::getPlayer();
    ruotaPersonaggioUPDOWN(false);
}

void followTarget::ruotaPersonaggioUPDOWN(bool) {
    // Added to the current rotation, so a second call turns the object back.
    object().rotate(engine::Vector3{0, 180, 0});
    haRuotato = true;
}

void followTarget::update() {
    if (IsPauseMove() || isOnBraccio) return;
    engine::SceneObject* t = target.get();
    if (!t) return;
    engine::SceneObject& self = object();
    const engine::Vector3 at = t->position();
    const engine::Vector3 own = self.position();
    // With the target at x 10, xOffset 2 and xOffset2 -2, the object stands at 12 while isRotate
    // holds, else at 8. Its own z is kept.
    self.setPosition({at.x + (isRotate ? xOffset : xOffset2), iSonlyX ? own.y : at.y + yOffset, own.z});
}

void followTarget::ruotaPersonaggio180() {
    engine::SceneObject* t = target.get();
    CharacterMove* hero = player.get();
    if (!t || !hero) return;
    const bool heroRight = hero->object().position().x > t->position().x;
    // Comparing with isRotate gives one turn per crossing, however often this is called. A hero at
    // exactly the target's x counts as on the left.
    if (heroRight && !isRotate) {
        ruotaPersonaggioUPDOWN(true);
        isRotate = true;
    } else if (!heroRight && isRotate) {
        ruotaPersonaggioUPDOWN(true);
        isRotate = false;
    }
}

ENGINE_REGISTER_COMPONENT(followTarget, r) {
    r.inherits<PauseMoveExtend>();
    r.field("player", &followTarget::player);
    r.field("target", &followTarget::target);
    r.field("xOffset", &followTarget::xOffset);
    r.field("xOffset2", &followTarget::xOffset2);
    r.field("yOffset", &followTarget::yOffset);
    r.field("isOnBraccio", &followTarget::isOnBraccio);
    r.field("iSonlyX", &followTarget::iSonlyX);
    r.field("isRotate", &followTarget::isRotate);
    r.field("haRuotato", &followTarget::haRuotato);
    r.method("ruotaPersonaggioUPDOWN", &followTarget::ruotaPersonaggioUPDOWN);
    r.method("ruotaPersonaggio180", &followTarget::ruotaPersonaggio180);
}
