// Death of the hero.
#include "player/CharacterMove.h"

// Still to come: saving the coins, the explosion, the freeze and the restart panels.
void CharacterMove::DistruggiPlayer() { isPlayerDead = true; }
