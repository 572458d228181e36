// The mover's side of the ball game.
#include "player/PlayerInput.h"

// Still to come: the ball flip between floor and ceiling.
void PlayerInput::jumpPremutoC() {}

void PlayerInput::isGiocoPallainAzione() {
    if (!_ruotaCollider3d) return;
    if (up_or_down == constant_up) amountToMove.y = graviti_force_Up_Down;
    else if (up_or_down == constant_down) amountToMove.y = -graviti_force_Up_Down;
    jump_palletta_premuto = false;
}
