/*
 * Ends a mover's pause, first letting a flip component on the same object restart itself.
 */
#include "enemies/PauseMoveExtend.h"

#include "enemies/EnemyFlipHorizontale.h"
#include "engine/scene_object.h"

void PauseMoveExtend::restartPauseMove() {
    if (auto* flip = getComponent<EnemyFlipHorizontale>()) flip->restartPauseMoveFromFlip();
    // Lowered whether or not a flip component was found.
    isPauseMove = false;
}

ENGINE_REGISTER_COMPONENT(PauseMoveExtend, r) {
    r.field("isPauseMove", &PauseMoveExtend::isPauseMove);
    r.method("restartPauseMove", &PauseMoveExtend::restartPauseMove);
}
