#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// An extra collision object of a boss: hero shots that touch it hurt the boss.
class EnemyCollider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> enemyBossScorpione;  // (scene) the boss, with EnemyColpito

    void onTriggerEnter(engine::Collider& other) override;
};
