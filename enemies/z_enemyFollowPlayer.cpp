#include "enemies/z_enemyFollowPlayer.h"

ENGINE_REGISTER_COMPONENT(z_enemyFollowPlayer, r) {}
