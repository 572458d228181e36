/*
 * Looks up the hero's PlayerInput at start and, on each entry of the hero's shape, asks it for a
 * timed turbo, a timed burning ball, or both.
 */
#include "world/TurboSpeedPalla.h"

#include "engine/physics3d.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kTurboDefaultSpeed = 12;
}  // namespace

void TurboSpeedPalla::start() {
    // Replaced before any contact can use it, so a pad left at 0 drives at 12.
    if (turboSpeed == 0) turboSpeed = kTurboDefaultSpeed;
    pInput = zStaticUtils::getPlayerInput();
}

void TurboSpeedPalla::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    PlayerInput* mover = pInput.get();
    if (!mover) return;
    if (isTurbo) mover->g_palla_speedTurboPalla(turboSecond, turboSpeed);
    // The burning ball has its own duration but shares turboSpeed with the turbo.
    if (isPallaInfuocata) mover->g_palla_pallaInfuocataSecond(infuocataSecond, turboSpeed);
}

ENGINE_REGISTER_COMPONENT(TurboSpeedPalla, r) {
    r.field("isTurbo", &TurboSpeedPalla::isTurbo);
    r.field("turboSpeed", &TurboSpeedPalla::turboSpeed);
    r.field("turboSecond", &TurboSpeedPalla::turboSecond);
    r.field("isPallaInfuocata", &TurboSpeedPalla::isPallaInfuocata);
    r.field("infuocataSecond", &TurboSpeedPalla::infuocataSecond);
}
