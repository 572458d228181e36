#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// The point on a flying or centred enemy where the hero's beam attaches; it
// names the enemy (the object carrying EnemyColpito) that the beam hurts.
class VolatileAttachEnemyColpito : public engine::Component {
public:
    engine::Ref<engine::SceneObject> enemyColpito;  // (scene)
};
