#pragma once

#include "engine/component.h"

// Pins its object's y to the height it started at.
class FIXEDY : public engine::Component {
public:
    float fixedY = 0;

    void start() override;
    void fixedUpdate() override;
};
