#pragma once

#include "engine/component.h"

// Gives every active object of the layer "background2" the behaviour that
// hides its sprite while no camera sees it, shortly after start.
class BackgroundBecomeVisibile : public engine::Component {
public:
    void start() override;

    // Runs filterByLayer at once, for objects switched on since.
    void delayLayer();
    void filterByLayer();
};
