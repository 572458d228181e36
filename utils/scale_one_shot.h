#pragma once

#include "engine/component.h"

// Grows the object once from nothing toward ingrandimento + 0.1 and stops
// when its width reaches ingrandimento.
class scale_one_shot : public engine::Component {
public:
    // Share of the remaining distance covered per second.
    float speed = 1;
    float ingrandimento = 0;
    float rimpiciolimento = 0;
    float ingrandimentoGrandJobba = 0;
    float rimpiciolimentoPiccoloJobba = 0;
    // 1 growing, 2 done.
    int caso = 1;

    void start() override;
    void update() override;
};
