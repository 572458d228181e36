// Flight.
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

void PlayerInput::enableVolatile() {
    hero().playerChangeGravityParacadute();
    isEnableVolatile = true;
}
