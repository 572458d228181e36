#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody2D;
}

// The turret's missile: starts at the muzzle, along the turret's whole-degree
// angle, at 30 units per second, and stops once its turret is gone.
class AutoFireProiectile : public engine::Component {
public:
    static constexpr float kFlightSpeed = 30;
    static constexpr float kWholeDegreeTolerance = 1e-3f;

    engine::Ref<engine::SceneObject> targetCannon;
    // Never set: setDirection turns the missile to 0 degrees, and the set-up
    // overrides that at once.
    engine::Vector2 direction{0, 0};
    int speed = 150;  // the flight keeps kFlightSpeed
    engine::Vector2 position{0, 0};
    float yPosition = 0;
    float xPosition = 0;
    bool isReady = false;
    engine::Vector2 dir{0, 0};
    int angle = 0;
    engine::Ref<engine::Rigidbody2D> rbBomba;

    void start() override;
    void update() override;
    // Turns the missile to the angle of `direction`; the argument is not used.
    void setDirection(engine::Vector2 direction1);
    // Keeps the body's own velocity; the forces are not used.
    void lanciaBomba(float forceX, float forceY);
};
