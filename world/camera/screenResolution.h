#pragma once

#include "engine/component.h"

// Forces the main camera's aspect ratio to 5:3 at start.
class screenResolution : public engine::Component {
public:
    void start() override;
};
