#pragma once

#include "engine/routine.h"

namespace QNL {

// A wait in real seconds, whatever the game time scale.
class WaitForRealSeconds : public engine::WaitObject {
public:
    explicit WaitForRealSeconds(float seconds);
    bool keepWaiting() override;

    // Real time since start-up at which the wait ends.
    double _endTime = 0;
};

}  // namespace QNL
