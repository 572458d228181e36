#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}  // namespace engine

class CharacterMove;

// The parachute zone: the hero's 2D body (tag "CollisionTagPlayer") entering
// it opens the parachute, or closes it in a restore zone; the zone then
// bursts and removes itself.
class collisionGravityParacadute : public engine::Component {
public:
    bool isRipristinaGravity = false;  // (scene)
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    // Content entry point: the sprite hidden and a coin burst; the zone goes when it ends.
    void particleStarExplosion();
};
