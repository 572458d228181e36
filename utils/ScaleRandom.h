#pragma once

#include "engine/component.h"

// Gives the object a random size at start.
class ScaleRandom : public engine::Component {
public:
    // The size drawn at start.
    float randomRotate = 0;
    float scale_from = 0.5f;
    float scale_to = 1;

    void start() override;
};
