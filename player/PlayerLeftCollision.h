#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A side sensor of the hero; its contacts with terrain and respawn volumes have no effect.
class PlayerLeftCollision : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
};
