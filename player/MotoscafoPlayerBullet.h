#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody2D;
}

class CharacterMove;

// The boat missile: flies from its start point along the hero's heading at
// 50 units per second of game time.
class MotoscafoPlayerBullet : public engine::Component {
public:
    static constexpr float kFlightSpeed = 50;

    engine::Ref<CharacterMove> player;
    engine::Vector2 direction{};
    int speed = 150;  // not read in flight
    engine::Vector2 position{};
    // The launch point; whoever makes a missile sets it first.
    float yPosition = 0;
    float xPosition = 0;
    engine::Vector2 dir{};
    int angle = 0;
    engine::Ref<engine::Rigidbody2D> rbBomba;

    void start() override;
    void update() override;
    // Keeps the body's own velocity; both forces are ignored.
    void lanciaBomba(float forceX, float forceY);
};
