#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}

class CharacterMove;

// The hero's body trigger: spikes, enemy touches and missiles, and the
// fireball's end against wood and terrain.
class CorpoCollisionePlayr : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    // The rules by the other object's tag, in order.
    void onTriggerEnter(engine::Collider& other) override;

    // One damage step of 1 point.
    void decreaseHelathPoints();
    // jumpCount = 1.
    void setJumpDelay();
    // The hero swims, plays the ball game or rides the motorboat.
    bool isNuotaOrPalla() const;

private:
    CharacterMove& hero();
};
