// Ball and fireball mode, as far as the mover and the controls use it.
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

// Still to come: starting or repeating the fireball dive.
void CharacterMove::SferaDiFuocoActionOn() {}

// Still to come: ending the fireball with its sound and burst.
void CharacterMove::SferaDiFuocoActionOFF() {}

// Still to come: the rigid-body ball pushes of the jump command.
void CharacterMove::jumpPremutoC() {}

void CharacterMove::jumpPremutoCMobile() {
    if (gioco_palla_UpDown) mover().jumpPremutoC();
}

void CharacterMove::onBecameInvisible() {
    if (gioco_palla_UpDown) DistruggiPlayer();
}
