#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The terrain guard before a water: while terrain overlaps it, the hero's
// collision body keeps its size instead of shrinking to the underwater one.
class PreEnterWater : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    bool isEnterWater = false;  // not used

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
