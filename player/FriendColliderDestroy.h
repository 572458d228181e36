#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}

class CharacterMove;

// A 2D sensor on the friend: one kind of enemy missile kills the hero.
class FriendColliderDestroy : public engine::Component {
public:
    engine::Ref<CharacterMove> player;

    void onTriggerEnter2D(engine::Collider2D& other) override;
};
