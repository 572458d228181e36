// Slow motion.
#include "engine/game.h"
#include "player/CharacterMove.h"

// Still to come: starting and stopping slow motion from the bank of seconds.
void CharacterMove::slowMotionEffect() {}

void CharacterMove::stopSlowMotionEffect() {
    engine::Time::setTimeScale(1.15f);
    slowOn = false;
}
