#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody2D;
}  // namespace engine

// Moves its 2D body up and down by `speed` per second, `spostamento` either
// side of its start height.
class OfficialElevator : public engine::Component {
public:
    int whatWhay = 0;  // not used
    // False moves by +speed, true by -speed.
    bool what = false;
    int timer = 0;      // not used
    int maxTimer = 20;  // not used
    engine::Ref<engine::Rigidbody2D> rb;
    float startY = 0;
    engine::Vector2 speed;   // units per second, expected upward (scene)
    float spostamento = 0;   // half travel (scene)

    void start() override;
    void update() override;
};
