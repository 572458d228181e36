#pragma once

#include "engine/component.h"

// A pedal button: its flag is set while the button is pressed. Nothing reads it.
class TouchRace : public engine::Component {
public:
    bool isRacePressed = false;
    // Never set.
    bool isbrakePressed = false;

    void onPointerDownRaceButton() { isRacePressed = true; }
    void onPointerUpRaceButton() { isRacePressed = false; }
};
