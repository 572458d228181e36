#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class ExplosionThread;

// The shield in an enemy's arms: blades bounce off it and wear it down; when
// it breaks the enemy behind it can be hurt. The hero's body on it dies.
class CollisionShieldEnemy : public engine::Component {
public:
    // The enemy's shield value of a shield just broken: its next contact only resets it.
    static constexpr int kShieldJustBroken = -1000;

    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> braccioBloodPosition;  // (scene) carries z_SchizzoDiSangue
    engine::Ref<engine::SceneObject> enemyRiferimento;      // (scene) the enemy, with EnemyColpito
    engine::Ref<engine::SceneObject> volatileArms;          // (scene) destroyed when the shield breaks
    std::shared_ptr<ExplosionThread> threadExp;
    int shieldPoint = 0;  // blade hits left, from the enemy's shieldEnemy

    void awake() override;
    void update() override {}
    void onTriggerEnter(engine::Collider& other) override;

    void spostamentoCorpo();
};
