#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

// The turret's missile: starts at the muzzle, along the turret's whole-degree
// angle, at 30 units per second, and stops once its turret is gone.
class AutoFireProiectile : public engine::Component {
public:
    static constexpr float kFlightSpeed = 30;

    engine::Ref<engine::SceneObject> targetCannon;
    engine::Vector2 position{0, 0};
    float yPosition = 0;
    float xPosition = 0;
    bool isReady = false;
    engine::Vector2 dir{0, 0};
    int angle = 0;

    void start() override;
    void update() override;
};
