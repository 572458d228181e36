#include "destruction/MultiExplosionScript.h"

#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

void MultiExplosionScript::speedZero() {
    if (!isLaserEnemy) return;
    if (PlayerInput* mover = zStaticUtils::getPlayerInput()) mover->speedZero();
}

ENGINE_REGISTER_COMPONENT(MultiExplosionScript, r) {
    r.field("isLaserEnemy", &MultiExplosionScript::isLaserEnemy);
    r.method("speedZero", &MultiExplosionScript::speedZero);
}
