#pragma once

#include "engine/component.h"

// Turns the object about its local z at a constant rate, once per physics
// step; in reverse mode the sign flips at start and every secondReverse seconds.
class RotateObj : public engine::Component {
public:
    // Degrees per second; negative turns clockwise on screen.
    float speed = -100;
    bool isReverseMode = false;
    // Which half of the reversal cycle runs.
    bool isReverse = false;
    float secondReverse = 2;

    void start() override;
    void fixedUpdate() override;

    void invokeReverse();
};
