#pragma once

#include "engine/component.h"

// When isDeact is set, hides its own object secDactive seconds after it starts.
class DeactiveOnStart : public engine::Component {
public:
    bool isDeact = false;
    float secDactive = 1;

    void start() override;
    void deactive();
};
