// The mover's side of jumping: the charge-to-force mapping and the wall push-off.
#include <string>

#include "engine/platform.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

void PlayerInput::jumpForce(float c) {
    CharacterMove& h = hero();
    const bool phone = engine::Platform::isMobile(engine::Platform::current());
    if (phone && h.get_jj_isJumpAssisted()) c = 0.85f;
    if (h.getIsNuota()) {
        scattoSottoAcqua();
        return;
    }
    if (h.jumpCount != 0 && !isInLateralTerrain && !isEnableVolatile) return;
    if (isRunnerGame && !isEnableVolatile && !isImpusleByAngle) c = 0.75f;
    if (h.getIsInRope() && !notEnterInRope) {
        h.disableDisableAggrappamentoRopeDealy();
        fineSlato();
        notEnterInRope = true;
        cancelInvoke("renterInRope");
        invoke("renterInRope", 0.4f);
        h.setIsInRope(false);
        acceleration = 30;
    }
    if (!isImpusleByAngle) {
        if (c < 0.2f) c = 0.3f;
        // Below half a bar the launch grows faster, so 0.49 jumps higher than 0.5.
        c = c < 0.5f ? c * 65 : c * 45;
        if (phone && h.getIsParacadute()) c /= 2.5f;
    }
    JForce = c;
}

// ------------------------------------------------------------ wall push-off

namespace {

// The mover's burst away from a wall; the hero faces the side it pushes to.
void pushOffWall(PlayerInput& m, CharacterMove& h, bool toRight) {
    m.isInLateralTerrain = false;
    h.jumpAnimation();
    // The turn shows up 0.3 s into the flight (and the turn sequence turns back once more).
    const std::string turn = toRight ? "ruotaPersonaggioConDelayASinitrra" : "ruotaPersonaggioConDelayADestra";
    m.cancelInvoke(turn);
    m.invoke(turn, 0.3f);
    m.acceleration = 50;
    h.speed = static_cast<float>(h.speedMax);
    m.runSpeed = m.runSpeedMaggiorato;
    m.horizontal = toRight ? 100.0f : -100.0f;
    (toRight ? m.isForceImpulsoDestro : m.isForceImpulsoSinistro) = true;
    m.JForce = 25;
    // Airborne this is refused and the 25 above stays the launch.
    m.jumpForce(25);
    m.invoke("fineImpulso", 0.01f);
}

}  // namespace

void PlayerInput::isImpulsoDestro() { pushOffWall(*this, hero(), true); }

void PlayerInput::isImpulsoSinistro() { pushOffWall(*this, hero(), false); }

void PlayerInput::fineImpulso() {
    acceleration = 30;
    runSpeed = 20;
    horizontal = horizontal > 0 ? 20.0f : (horizontal < 0 ? -20.0f : 0.0f);
    isForceImpulsoDestro = false;
    isForceImpulsoSinistro = false;
}

void PlayerInput::ruotaPersonaggioConDelayADestra() { hero().ruotaPersonaggio180(true, true); }

void PlayerInput::ruotaPersonaggioConDelayASinitrra() { hero().ruotaPersonaggio180(false, true); }
