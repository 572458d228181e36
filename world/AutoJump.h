#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A 3D zone that throws a hanging hero off his chain with a full jump.
class AutoJump : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
