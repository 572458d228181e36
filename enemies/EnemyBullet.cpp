#include "enemies/EnemyBullet.h"

void EnemyBullet::canceInvokeAutodestroy() { cancelInvoke("destroyMissile"); }

ENGINE_REGISTER_COMPONENT(EnemyBullet, r) {
    r.field("esplosioneSelezionata", &EnemyBullet::esplosioneSelezionata);
    r.field("multiFireExplosion", &EnemyBullet::multiFireExplosion);
    r.method("canceInvokeAutodestroy", &EnemyBullet::canceInvokeAutodestroy);
}
