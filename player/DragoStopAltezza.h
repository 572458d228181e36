#pragma once

#include "engine/component.h"

// A height-stop marker for the dragon. The dragon reacts to the marker's
// tag "StopDragonAltezza"; this component only carries the flag for content.
class DragoStopAltezza : public engine::Component {
public:
    bool isStop = true;
};
