#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class Character_friend_script;

// Turns the friend's weapon toward a moving finger while touch aiming is on.
class z_touchRotation : public engine::Component {
public:
    engine::Ref<Character_friend_script> characterFriend;

    void start() override;
    void update() override;
};
