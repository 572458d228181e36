#pragma once

#include "engine/component.h"

// A short accelerating spin: each frame turns by rot degrees, then rot grows
// by one, until rot reaches 90. It counts frames, not time.
class RotateFromTo : public engine::Component {
public:
    float rot = 0;

    void update() override;
};
