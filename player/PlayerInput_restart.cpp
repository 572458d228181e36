// The checkpoint restart read when the mover starts.
#include "player/PlayerInput.h"

// Still to come: reading the checkpoint record under "restartVideoPosition" (and the gem flags of a fresh level).
void PlayerInput::restartPlayerByVideoSee() {}
