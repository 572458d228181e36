// The mover's side of the ball game and of the fireball dive.
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

// Still to come: the ball flip between floor and ceiling.
void PlayerInput::jumpPremutoC() {}

void PlayerInput::isGiocoPallainAzione() {
    if (!_ruotaCollider3d) return;
    if (up_or_down == constant_up) amountToMove.y = graviti_force_Up_Down;
    else if (up_or_down == constant_down) amountToMove.y = -graviti_force_Up_Down;
    jump_palletta_premuto = false;
}

// ------------------------------------------------------------ fireball dive

void PlayerInput::sferaActionOnTasto() {
    CharacterMove& h = hero();
    if (h.jumpCount != 1 || isEnableVolatile || h.nojumpForSecond) return;
    h.jump = true;
    JForce = -85;
    h.SferaDiFuocoActionOn();
}

void PlayerInput::addForceDown() {
    hero().jump = true;
    JForce = -85;
}
