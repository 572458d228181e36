#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// In the ball game the hero dies when this object's renderer leaves every camera's view.
class InvisibleIsDie : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onBecameInvisible() override;
};
