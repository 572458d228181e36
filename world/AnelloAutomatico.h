#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A travelling ring: once the hero has touched any travelling ring, every
// one of them slides along its own right axis, each under its rope condition.
class AnelloAutomatico : public engine::Component {
public:
    // Set once the hero has touched a travelling ring; the hero's release from
    // a rope clears it, and so does the load of a level.
    static inline bool startRing = false;

    engine::Ref<CharacterMove> player;
    // The ring moves only while the hero hangs from a rope. (scene)
    bool onlyIsInRope = false;
    // The hero has been in rope mode since this ring started watching.
    bool isRopeEnter = false;
    float speed = 2;  // world units per second (scene)

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;

    bool isMoveOnlyIsInRope();

private:
    // The loaded scene the flag belongs to.
    static inline int startRingScene = -1;
};
