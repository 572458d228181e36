#pragma once

#include "engine/component.h"

// A background layer that follows the main camera's x at 1/offset of its
// travel, measured from where the camera stood at start.
class autoParallax : public engine::Component {
public:
    float scosatamentoIniziale = 0;  // initial shift (editor)
    float scosatamentoY = 0;         // the layer's fixed y (editor)
    float X = 0;                     // reference x, set at start
    float offset = 0;                // divisor of the camera travel (editor)
    bool followCamera = false;       // editor

    void start() override;
    void update() override;
};
