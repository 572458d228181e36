#pragma once

#include "engine/component.h"

// Turns the object once, at start, by a random angle about its local z.
class RotateFixByCasualDegrees : public engine::Component {
public:
    float randomRotate = 0;

    void start() override;
};
