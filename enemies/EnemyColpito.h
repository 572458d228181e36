#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// An enemy's damage component: what it carries and whether it is a boss.
class EnemyColpito : public engine::Component {
public:
    bool isBoss = false;
    // The enemy must not carry a gem.
    bool isNoDiamante = false;
    // Gem templates; the enemy drops the one named by diamanteSelezionato.
    engine::Ref<engine::SceneObject> go_diamante_1;
    engine::Ref<engine::SceneObject> go_diamante_2;
    engine::Ref<engine::SceneObject> go_diamante_3;
    // 0: no gem; 1 to 3: the gem it drops. A later gem replaces an earlier one.
    int diamanteSelezionato = 0;
    // The enemy's visible mesh; the walking brain reads it once.
    engine::Ref<engine::SceneObject> meshEnemy;
    // Damage taken so far.
    int counterBulletOneHit = 0;
    // The boss's death sequence has started.
    bool isBossMorto = false;

    bool isMortoOk() const { return isBossMorto; }

    void setta_go_diamante_1(const engine::Ref<engine::SceneObject>& diamante);
    void setta_go_diamante_2(const engine::Ref<engine::SceneObject>& diamante);
    void setta_go_diamante_3(const engine::Ref<engine::SceneObject>& diamante);

    // The hero ran into the enemy: unless he swims, he loses a point and is
    // knocked away from the enemy (20 across, 30 up).
    void applicazioneForzaContrariaAlNemicoUP();
    // The hero's fireball hit the enemy: decrementa more damage, 50000 more in the ball game.
    void decrementaEnergiaSferaDiFuoco(int decrementa);
};
