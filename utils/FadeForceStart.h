#pragma once

#include <vector>

#include "utils/AnimationFadeInOut.h"

// AnimationFadeInOut with a forced start alpha and a step driver that stops
// for good after `duration`. Its ramps, reversals and life cycle are those of
// AnimationFadeInOut; minimumReal and maximumReal are plain settings here.
class FadeForceStart : public AnimationFadeInOut {
public:
    // Smoothstep arguments (from, to, p) of the start alpha; at least three.
    std::vector<float> startFade{0, 0, 0};
    bool isStopFade = false;

    void start() override;
    void fixedUpdate() override;

    void stopFade();
};
