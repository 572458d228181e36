#pragma once

#include "engine/component.h"

// Spins the object about its local z at a rate drawn at start.
class CRotator : public engine::Component {
public:
    // Degrees per second, drawn from 45..90.
    float angle = 0;

    void start() override;
    void update() override;
};
