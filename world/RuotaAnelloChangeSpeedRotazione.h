#pragma once

#include <string>

#include "engine/component.h"

// A 3D zone that sets the spin of the ring wheel named nameControlEquals
// when that wheel passes through it.
class RuotaAnelloChangeSpeedRotazione : public engine::Component {
public:
    float speedXRotate = 200;  // degrees per second (scene)
    bool isPositive = false;   // (scene)
    std::string nameControlEquals;  // exact object name (scene)

    void onTriggerEnter(engine::Collider& other) override;
};
