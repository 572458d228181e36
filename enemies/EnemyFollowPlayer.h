#pragma once

#include "enemies/PauseMoveExtend.h"
#include "engine/object_ref.h"

class CharacterMove;

// Moves an enemy along its own x axis while the hero is near: steadily in
// follow mode, back and forth on a span around its start in patrol mode.
class EnemyFollowPlayer : public PauseMoveExtend {
public:
    static constexpr float kNear = 40;
    static constexpr int kDefaultSpan = 10;

    engine::Ref<engine::SceneObject> g_maxY;
    engine::Ref<engine::SceneObject> g_minY;
    float initialPosition = 0;
    engine::Ref<CharacterMove> player;
    int rangePosition = 0;  // half-width of the patrol span; 0 means kDefaultSpan
    bool isFollowPlayer = false;
    bool dirRight = true;
    float speed = 2;  // units per second along own x

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    bool isInRange() const;
};
