#pragma once

#include "engine/object_ref.h"

namespace engine {
class Image;
}

// The hero's health record: 10 points at the start of a level, shown as the
// fill of the health bar.
class AdaptorPlayer {
public:
    int healthPoint = 10;
    // The bar: the image of the scene object "EnergiaFill".
    engine::Ref<engine::Image> energiaFill;

    int getHealthPoints() const { return healthPoint; }
    // No clamping and no display update.
    void setHelathPoints(int points) { healthPoint = points; }
    // Fill = points / 10 for 0 to 10 points; other values leave the bar as it is.
    void setImageHealtByInt(int points);
};
