#pragma once

#include "engine/component.h"

// A chain of explosions; an enemy laser's chain freezes the hero it touches.
class MultiExplosionScript : public engine::Component {
public:
    // The chain belongs to an enemy laser. (scene)
    bool isLaserEnemy = false;

    // An enemy laser's chain stops the hero's mover for good; any other chain does nothing.
    void speedZero();
};
