#pragma once

#include "engine/component.h"

// A component whose end work runs a number of seconds after it asks for it
// (a delayed call of "endTime", in game time); it also notes when its object
// is first seen by a camera.
class SecondDelay : public engine::Component {
public:
    // The delay last passed to StartTimer; nothing reads it back.
    float timer_secondi = 0;
    // The object's renderer has been on screen at least once; never cleared.
    bool isVisible = false;

    // Runs endTime after tempo seconds. A second call while one is pending
    // adds a second run; nothing is cancelled.
    void StartTimer(float tempo);
    void onBecameVisible() override { isVisible = true; }
    virtual void endTime() = 0;
};
