#pragma once

#include "engine/component.h"

// A marker on projectile templates; it has no effect.
class CheckFire : public engine::Component {
public:
    bool isInTerrain = false;  // (scene)
    int counterExit = 0;
};
