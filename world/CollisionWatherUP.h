#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

class CharacterMove;

// The water-surface trigger of a sea section: the hero's body touching it
// outside fireball mode splashes and is thrown up out of the water; the
// motorboat touching it restarts the boat's landing and wave loop. The
// sea-bottom trigger switches it back on once the hero rises off the bottom.
class CollisionWatherUP : public engine::Component {
public:
    static inline float currentPosition = 0;  // not used
    float postionPostSalto = 0;               // not used
    // The hero; set by the content or found at start.
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::ParticleSystem> particle;  // (scene)
    // Whether the trigger was last switched on.
    bool active = false;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Switch the trigger on or off: the flag and its own object.
    void setActiveObj();
    void deActvieObj();
    bool getActiveObj() const { return active; }
    // A plain copy of the second crumbling-terrain effect, 6.5 units behind the hero.
    void schizzi();
    // Content entry point: the sprite hidden, the trigger gone once its particles end.
    void particleStarExplosion();
};
