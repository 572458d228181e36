#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// The hero's mover, on the scene object "pInput".
class PlayerInput : public engine::Component {
public:
    // A runner level: constant forward speed, fixed jump force.
    bool isRunnerGame = false;
    // Units per second per second at which currentSpeed moves toward its target.
    float acceleration = 30;
    float currentSpeed = 0;
    // Target horizontal speed set by the controls.
    float horizontal = 0;
    // Pending vertical launch speed, consumed by the next frame.
    float JForce = 0;
    // A knock-back impulse is under way.
    bool isImpusleByAngle = false;
    bool isReEnableAfterImpulseAngle = true;
    bool isForceImpulsoDestro = false;
    bool isForceImpulsoSinistro = false;
    bool isInLateralTerrain = false;

    // Knock-back: ignored while a previous one is under way; the axis is not used.
    void impulseByAngle(const engine::Ref<engine::SceneObject>& asseTangente, float potenzaX, float potenzaY);
    void disableImulseByAngle();

    // One step of a speed n toward target at rate a over the frame time.
    static float IncrementTowards(float n, float target, float a);
};
