#include "world/HeroPush.h"

#include "engine/game.h"
#include "engine/physics2d.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"

namespace heropush {

engine::Vector2 speedOf(engine::Vector2 force, float mass) {
    // A massless setting would fling the hero away: it counts as the default of 1.
    const float m = mass > 0 ? mass : 1;
    const float step = engine::Time::fixedDeltaTime();
    return {force.x * step / m, force.y * step / m};
}

void push(CharacterMove& hero, engine::Vector2 force, bool stopFirst) {
    engine::Rigidbody2D* body = hero.rb.get();
    const engine::Vector2 v = speedOf(force, body ? static_cast<float>(body->mass) : 1.0f);
    PlayerInput& mover = hero.mover();
    if (stopFirst) {
        mover.currentSpeed = 0;
        mover.setAmountMoveY(0);
    }
    mover.currentSpeed += v.x;
    // The mover's next frame starts its vertical speed from this launch.
    if (v.y != 0) mover.JForce = v.y;
}

}  // namespace heropush
