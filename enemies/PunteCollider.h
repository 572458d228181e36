#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Spikes: a 3D trigger that kills the hero's body on contact.
class PunteCollider : public engine::Component {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<CharacterMove> player;  // found at start; none: contacts are ignored
};
