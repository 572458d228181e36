#pragma once

#include "engine/component.h"
#include "engine/math.h"

// Removes a motorboat-level sprite once it lies well left of the view.
class MotoscafoSpriteOutOfScreen : public engine::Component {
public:
    // World corners of the main camera's view at depth 0, refreshed by each test.
    engine::Vector2 min;
    engine::Vector2 max;

    // More than 40 units left of the view's left edge; false without a main camera.
    bool isOutOfScreen();
    void distruggiConRitardo();
};
