// Flight.
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

void PlayerInput::enableVolatile() {
    hero().playerChangeGravityParacadute();
    isEnableVolatile = true;
}

void PlayerInput::disableVolatile() {
    // The flight zone closes the parachute itself right after.
    hero().playerChangeGravityParacadute();
    isEnableVolatile = false;
}
