#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class Character_friend_script;

// A patrolling or bouncing mover gated by a range along x and by a short
// distance to the character under control; it spins a wheel in the
// direction of travel.
class EnemyFollowPlayerRange : public engine::Component {
public:
    static constexpr float kNear = 20;
    static constexpr int kDefaultSpan = 10;

    float initialPosition = 0;
    engine::Ref<CharacterMove> player;
    engine::Ref<Character_friend_script> firend;
    int rangePosition = 0;
    bool isFollowPlayer = false;
    float rangeXMax = 0;
    float rangeXMin = 0;
    engine::Ref<engine::SceneObject> genericPlayer;
    engine::Ref<engine::SceneObject> ruotaPlayer;
    float ruotaVelocita = 0;  // degrees per second
    bool dirRight = true;
    float speed = 2;

    void awake() override;
    void start() override;
    void update() override;

    void FlipHorizontalRuota(bool directionForward);
};
