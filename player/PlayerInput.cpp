#include "player/PlayerInput.h"

#include "engine/game.h"

namespace {
float signOf(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace

float PlayerInput::IncrementTowards(float n, float target, float a) {
    if (n == target) return n;
    const float d = signOf(target - n);
    const float next = n + d * a * engine::Time::deltaTime();
    return signOf(target - next) == d ? next : target;
}

void PlayerInput::impulseByAngle(const engine::Ref<engine::SceneObject>&, float potenzaX, float potenzaY) {
    if (isImpusleByAngle) return;
    isImpusleByAngle = true;
    JForce = potenzaY;
    isForceImpulsoDestro = false;
    isForceImpulsoSinistro = false;
    isInLateralTerrain = false;
    horizontal = 0;
    currentSpeed = IncrementTowards(potenzaX, horizontal, acceleration);
    isReEnableAfterImpulseAngle = true;
    cancelInvoke("disableImulseByAngle");
    invoke("disableImulseByAngle", 0.001f);
}

void PlayerInput::disableImulseByAngle() { isImpusleByAngle = false; }

ENGINE_REGISTER_COMPONENT(PlayerInput, r) {
    r.field("isRunnerGame", &PlayerInput::isRunnerGame);
    r.field("acceleration", &PlayerInput::acceleration);
    r.field("isImpusleByAngle", &PlayerInput::isImpusleByAngle);
    r.method("disableImulseByAngle", &PlayerInput::disableImulseByAngle);
}
