#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}

class CharacterMove;

// The hero's lateral sensor: is there a wall beside him?
class ContactRight : public engine::Component {
public:
    // Class-wide; keeps its value across levels until the next contact
    // changes it. The rope control reads it to tell a corner from a wall.
    static inline bool isInTerrainLateral = false;

    engine::Ref<CharacterMove> player;

    void start() override;
    // Terrain beside the hero sets the flag; the end of any contact clears it.
    void onTriggerEnter2D(engine::Collider2D& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    // Sets the flag while the hero is in the air (jumpCount 1) and holds the
    // arrow toward the side he faces.
    void isStay();
};
