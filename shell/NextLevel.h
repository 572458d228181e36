#pragma once

#include "engine/component.h"

// A level marker that can set the furthest level reached after the first level.
class NextLevel : public engine::Component {
public:
    // In "Livello 16" the furthest level becomes 2.
    void setLevelArrived();
};
