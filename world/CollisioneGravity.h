#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

class CharacterMove;

// The gravity zone: the hero's 2D body (tag "CollisionTagPlayer") entering
// it starts the ball mode, or restores normal gravity in a restore zone; the
// zone then bursts and removes itself.
class CollisioneGravity : public engine::Component {
public:
    bool isRipristinaGravity = false;  // (scene)
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::ParticleSystem> particle;  // (scene)

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
    // Content entry point: the sprite hidden, the zone gone once its particles end.
    void particleStarExplosion();

    // The gravity burst of the gravity and parachute zones at a place: a copy
    // of the eighth crumbling-terrain effect, its particles playing.
    static void burstAt(engine::Vector3 at);
};
