#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// A level gun turret: it turns to the nearest enemy collected at its start
// and, while that enemy is in range, fires straight missiles at a fixed rate,
// aiming in turn at the centre, a little above and a little below.
class AutoFire : public engine::Component {
public:
    static constexpr float kRange = 35;
    static constexpr float kAimRise = 0.8f;
    // Angle correction in degrees, on foot and on the motorboat.
    static constexpr float kTurnOnFoot = 2;
    static constexpr float kTurnOnBoat = 7;

    engine::Ref<engine::SceneObject> positionFire;  // (scene)
    std::vector<engine::Ref<engine::SceneObject>> Enemies;
    engine::Ref<engine::SceneObject> SelectedTarget;
    engine::Ref<engine::SceneObject> missile1_autofire;
    engine::Ref<CharacterMove> player;
    float repatFire = 0.2f;
    float timerFire = 0.5f;
    int count = 0;

    void start() override;
    void update() override;

    // Every "EnemyTipe" object present now; later ones are never added.
    void AddEnemiesToList();
    void AddTarget(const engine::Ref<engine::SceneObject>& enemy);
    bool isEnemyNullOrEmpty() const { return Enemies.empty(); }
    // The nearest within 1000 units; a tie keeps the earlier entry.
    engine::SceneObject* getEnemyPiuVicino() const;
    void TargetedEnemy() { SelectedTarget = getEnemyPiuVicino(); }
    void setDirection(engine::Vector2 direction);
    void Fire();
};
