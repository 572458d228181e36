#include "enemies/EnemyBullet.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void EnemyBullet::canceInvokeAutodestroy() { cancelInvoke("destroyMissile"); }

void EnemyBullet::decreaseHelathPoints() { zStaticUtils::decreaseHelathPoints(zStaticUtils::getPlayer()); }

ENGINE_REGISTER_COMPONENT(EnemyBullet, r) {
    r.field("esplosioneSelezionata", &EnemyBullet::esplosioneSelezionata);
    r.field("multiFireExplosion", &EnemyBullet::multiFireExplosion);
    r.method("canceInvokeAutodestroy", &EnemyBullet::canceInvokeAutodestroy);
    r.method("decreaseHelathPoints", &EnemyBullet::decreaseHelathPoints);
}
