/*
 * On an animation event, passes the object of the hero's fire animator to the holstering helper,
 * keeping the hero found for later events; a missing hero or animator means no action.
 */
#include "weapons/RinfoderaSicuro.h"

#include "engine/animator.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void RinfoderaSicuro::rinfoderaOnEnd() {
    if (!player) player = zStaticUtils::getPlayer();
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (engine::Animator* fire = hero->getAnimFire()) zStaticUtils::rinfoderaPistolaCorrettoByPadre(fire->gameObject());
}

ENGINE_REGISTER_COMPONENT(RinfoderaSicuro, r) {
    r.method("rinfoderaOnEnd", &RinfoderaSicuro::rinfoderaOnEnd);
}
