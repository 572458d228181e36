/*
 * Registers the reference to the hurt enemy by name.
 */
#include "enemies/VolatileAttachEnemyColpito.h"

ENGINE_REGISTER_COMPONENT(VolatileAttachEnemyColpito, r) { r.field("enemyColpito", &VolatileAttachEnemyColpito::enemyColpito); }
