#pragma once

#include "engine/component.h"

// Added at run time with a delay: destroys its object that many seconds of
// game time after it starts.
class TimedSelfDestruct : public engine::Component {
public:
    float timeOut = 1;

    TimedSelfDestruct() = default;
    explicit TimedSelfDestruct(float seconds) : timeOut(seconds) {}

    void start() override;
};
