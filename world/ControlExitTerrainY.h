#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A terrain-exit zone: tells the hero's mover while the hero is inside it.
class ControlExitTerrainY : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};
