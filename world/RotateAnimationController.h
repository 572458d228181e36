#pragma once

#include "engine/component.h"

// A rotating level object (a bridge turned by levers and the like).
class RotateAnimationController : public engine::Component {
public:
    // Starts the rotation sequence.
    void animationPlay();
};
