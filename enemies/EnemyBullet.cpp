#include "enemies/EnemyBullet.h"

ENGINE_REGISTER_COMPONENT(EnemyBullet, r) {}
