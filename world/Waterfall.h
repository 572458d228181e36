#pragma once

#include "engine/component.h"

// Scrolls its renderer's texture down with game time: it stands still in a pause.
class Waterfall : public engine::Component {
public:
    float speed = 0;  // texture offset per second of game time (scene)

    void update() override;
};
