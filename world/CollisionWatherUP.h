#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The water-surface trigger on the object "watherUp": the hero's body touching
// it outside fireball mode splashes and is thrown up out of the water; the
// motorboat touching it restarts the boat's landing and wave loop.
// Still to come: switching it back on (setActiveObj, getActiveObj) from the sea-bottom trigger, and its particle burst.
class CollisionWatherUP : public engine::Component {
public:
    // The hero; set by the content or found at start.
    engine::Ref<CharacterMove> player;
    // Whether the trigger was last switched on.
    bool active = false;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    // Switches the trigger off: the flag and its own object.
    void deActvieObj();
    // A plain copy of the second crumbling-terrain effect, 6.5 units behind the hero.
    void schizzi();
};
