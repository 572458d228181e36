#pragma once

#include "engine/component.h"

// ScaleLoop on one axis: the width (X_incrase) or the height pulses while the
// other axis is drawn toward its stop value.
class ScaleLoopXY : public engine::Component {
public:
    float speed = 1;
    float ingrandimento = 0;
    float rimpiciolimento = 0;
    float ingrandimentoGrandJobba = 0;
    float rimpiciolimentoPiccoloJobba = 0;
    // 1 growing, 2 shrinking.
    int caso = 1;
    bool X_incrase = false;
    float xStop = 0;
    float yStop = 0;

    void start() override;
    void update() override;
};
