#pragma once

#include "engine/component.h"

// The coin price of a restart at a checkpoint.
class RespawnCosto : public engine::Component {
public:
    float costoInMonete = 50;
};
