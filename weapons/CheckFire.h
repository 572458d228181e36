#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

// A marker on projectile templates; it has no effect.
class CheckFire : public engine::Component {
public:
    bool isInTerrain = false;  // (scene)
    int counterExit = 0;

    // The points' x (or y) values in order, then a 0.
    static std::vector<float> getVertXY(const std::vector<engine::Vector2>& vectors, bool inX);
    // The muzzle check's even-odd test.
    static bool isInPolyhonArea(const std::vector<float>& vertx, const std::vector<float>& verty, float testx,
                                float testy);
};
