#pragma once

#include "engine/component.h"

// Destroys its object once dtime seconds have run out, tested on every tenth
// frame only, so the object goes up to nine frames late.
class DestorySelf : public engine::Component {
public:
    // Remaining lifetime, counted down.
    float dtime = 2;

    void update() override;
};
