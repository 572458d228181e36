#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CLaserController;

// A trigger that hooks an enemy it touches to a beam and switches the beam on.
class LaserCollider : public engine::Component {
public:
    engine::Ref<engine::SceneObject> laserCollider;  // (scene) the beam object
    engine::Ref<CLaserController> laserController;    // found at start

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
