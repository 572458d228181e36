#pragma once

#include "engine/component.h"

// A ball group: moved 10 back in depth at start and, when it has more than
// four children, its own sprite and its first children's drawn 10 further back.
class BallsOrderLayer : public engine::Component {
public:
    void start() override;
};
