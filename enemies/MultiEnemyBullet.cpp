#include "enemies/MultiEnemyBullet.h"

ENGINE_REGISTER_COMPONENT(MultiEnemyBullet, r) {
    r.field("l_bullet", &MultiEnemyBullet::l_bullet);
    r.field("l_exp", &MultiEnemyBullet::l_exp);
}
