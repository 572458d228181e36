#pragma once

#include "engine/component.h"

// Moves its object back and forth along its own right axis, `spostamento`
// either side of where it was created; it turns at once beyond a bound.
class Move_lef_right : public engine::Component {
public:
    float initialPosition = 0;
    float spostamento = 200;  // half travel (scene)
    bool dirRight = true;
    float speed = 2;  // units per second (scene)

    void awake() override;
    void fixedUpdate() override;
};
