// The mover's side of jumping: the charge-to-force mapping.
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
