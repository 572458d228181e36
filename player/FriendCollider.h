#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class CharacterMove;
class Character_friend_script;

// A 2D sensor on the friend: enemy missiles kill the hero, the hero's shots
// push the friend along, terrain stops it while the hero is steered.
class FriendCollider : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<CharacterMove> player;
    engine::Ref<Character_friend_script> friend_;

    void start() override;
    void onTriggerEnter2D(engine::Collider2D& other) override;
};
