#pragma once

#include "engine/component.h"

// A marker component of the laser robot boss; it does nothing by itself.
class BossLaserRobot : public engine::Component {
public:
    void fixedUpdate() override {}
};
