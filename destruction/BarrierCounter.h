#pragma once

#include "engine/component.h"

// A timed barrier on a blade-tagged shape: it absorbs enemy shots and ends
// after its last one.
class BarrierCounter : public engine::Component {
public:
    int maxBarrier = 6;  // (scene)
    int currentHit = 0;

    // One absorbed shot (the argument is not used); the shot after the
    // maximum ends the barrier.
    void incraseHit(int incrase);
    void distruggiBarriera();
};
