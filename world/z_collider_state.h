#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}  // namespace engine

class CharacterMove;

// A timed beam: while the hero's 2D body stays in it, one tick every 0.1 s
// of game time uses up his laser allowance; the tick after the last kills
// him. The allowance is taken once and never refilled, so separate passes
// through the same beam add up.
class z_collider_state : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    int maxLaser = 0;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    bool colliderPlayer(const engine::Collider2D& collider) const;
    void decrementaLaserPoint();
    void stopDecrementaLaserPoint();
};
