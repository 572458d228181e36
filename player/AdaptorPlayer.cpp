#include "player/AdaptorPlayer.h"

#include "engine/ui.h"

void AdaptorPlayer::setImageHealtByInt(int points) {
    if (points < 0 || points > 10) return;
    if (engine::Image* bar = energiaFill.get()) bar->setFillAmount(static_cast<float>(points) / 10.0f);
}
