#pragma once

#include "engine/component.h"

// The base of the pausable movers: one flag that the 3D enemy controller
// raises while an attack clip plays and lowers afterwards.
class PauseMoveExtend : public engine::Component {
public:
    bool isPauseMove = false;

    bool IsPauseMove() const { return isPauseMove; }
    void IsPauseMove(bool v) { isPauseMove = v; }
    // A flip part on the same object also replays its walk clip and restarts its timer.
    void restartPauseMove();
};
