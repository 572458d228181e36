#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A laser hazard: a 2D trigger that spends the hero's laser allowance, one
// step every 0.1 s of contact, and kills him at the step that finds it spent.
// The allowance is taken once at start and never restored.
class z_collider_state_enemy : public engine::Component {
public:
    static constexpr const char* kStepCall = "decrementaLaserPoint";

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    void decrementaLaserPoint();
    void stopDecrementaLaserPoint();

    int remainingLaser() const { return maxLaser; }

private:
    engine::Ref<CharacterMove> player;  // found at start; none: contacts are ignored
    int maxLaser = 0;
};
