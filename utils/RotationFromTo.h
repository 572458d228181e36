#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Rigidbody;
class SceneObject;
}  // namespace engine

// Rocks the object by repeated 20-degree turns, seven one way then seven
// back, every 0.01 s, optionally pinned to a target's position. Also offers
// an orbit step and an axis switch for content to call.
class RotationFromTo : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cube;
    // The orbit centre.
    engine::Ref<engine::SceneObject> center;
    engine::Vector3 axis{0, 1, 0};
    engine::Vector3 desiredPosition;
    float radius = 2;
    // Units per second.
    float radiusSpeed = 0.5f;
    // Degrees per second.
    float rotationSpeed = 80;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<engine::SceneObject> target;
    float zStart = 0;
    bool is_forward = true;
    // Rocking steps done in the current direction, 0..6.
    int counterSpostamenti = 0;
    float pos = 0;
    bool changeRight = true;
    bool changeLeft = false;

    void start() override;

    void changePositionSprite();
    // One orbit step around center; center must be set.
    void loopRotation();
    // Needs rigidBody.
    void changeAxisRuntime();
};
