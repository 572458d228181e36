#pragma once

#include "engine/component.h"

// Pins its object's z to the depth it started at.
class FIXEDZ : public engine::Component {
public:
    float fixedZ = 0;

    void start() override;
    void fixedUpdate() override;
};
