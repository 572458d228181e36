#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A timed barrier on a blade-tagged shape: it absorbs enemy shots and ends
// after its last one, or after currentDuration seconds.
class BarrierCounter : public engine::Component {
public:
    int maxBarrier = 6;  // (scene)
    int currentHit = 0;
    // Seconds before it ends by itself; 0 or less: never. (scene)
    float currentDuration = 18;
    bool isBarrierCircle = false;  // (scene)
    // Only content binds it. (scene)
    engine::Ref<CharacterMove> player;

    void start() override;
    // One absorbed shot (the argument is not used); the shot after the
    // maximum ends the barrier.
    void incraseHit(int incrase);
    // Two explosions to the right of the barrier, then it goes.
    void distruggiBarriera();
    // A circle barrier pushes the hero back, away from where he faces. No code calls it.
    void spostaPlayer();
};
