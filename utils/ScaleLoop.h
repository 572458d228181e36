#pragma once

#include "engine/component.h"

// Pulses the object's size forever: grows toward ingrandimento + 0.1 until
// its width reaches ingrandimento, then shrinks toward
// rimpiciolimentoPiccoloJobba + 0.1 until it is down to rimpiciolimento.
class ScaleLoop : public engine::Component {
public:
    // Share of the remaining distance covered per second.
    float speed = 1;
    float ingrandimento = 0;
    float rimpiciolimento = 0;
    float ingrandimentoGrandJobba = 0;
    float rimpiciolimentoPiccoloJobba = 0;
    // 1 growing, 2 shrinking.
    int caso = 1;

    void start() override;
    void update() override;
};
