// The contact rules of the mover's capsule.
#include "engine/character_controller.h"
#include "player/PlayerInput.h"

// Still to come: the contact rules by tag (wood, enemies, death zones, oxygen, moving platforms, side walls).
void PlayerInput::onControllerColliderHit(engine::ControllerColliderHit&) {}
