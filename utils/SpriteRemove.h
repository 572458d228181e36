#pragma once

#include "engine/component.h"

// Switches off the sprites of its direct children at start; the children stay active.
class SpriteRemove : public engine::Component {
public:
    void start() override;
};
