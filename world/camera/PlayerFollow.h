#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Keeps its object at the hero's x; its height and depth stay.
class PlayerFollow : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void update() override;
};
