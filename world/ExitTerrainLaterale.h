#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A wall zone: the hero leaving it lets go of the wall; a hero shot leaving
// it explodes.
class ExitTerrainLaterale : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerExit(engine::Collider& other) override;
};
