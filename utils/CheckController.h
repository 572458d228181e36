#pragma once

#include "engine/component.h"

// Two flags that the level's check-setter triggers set and clear.
class CheckController : public engine::Component {
public:
    bool isController1 = false;
    bool isController2 = false;
};
