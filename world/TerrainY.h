#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A one-way terrain block or platform: its 3D box collider is a trigger while
// the hero is below it and solid, tagged "MovingPlatform", once he stands
// high enough above it; the mover then rides it. Between the two heights the
// piece keeps its last state. It also ends the burning-ball dive on landing.
class TerrainY : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    float limite = 0;      // solid from this hero height up
    float limiteDown = 0;  // passable from this hero height down
    std::string untagged = "Untagged";
    bool isRuntimeElevator = false;  // the piece moves: heights follow it (editor)
    std::string terrain = "MovingPlatform";
    bool isSolid = false;  // always solid, no switching (editor)

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(engine::Collision& c) override;
    void onTriggerEnter(engine::Collider& other) override;

    // Ends the burning ball when the hero meets the piece from above.
    void resetSferaDifuoco(engine::Collider& other);
    // The landing reset of a burning-ball hero.
    void reset(engine::Collider& other);
    // Content entry point: the hero's jump animations, and a first jump counted.
    void jumpOverlayDelay();

private:
    void setHeights(float lowerGap);
};
