#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}
class CharacterMove;

// Follows a target (or the hero) at a fixed offset in x and y, and starts any
// rotation it touches.
class FollowPlayerNotInZ : public engine::Component {
public:
    float offsetX = 0;  // (scene)
    float offsety = 0;  // (scene)
    // With a target: keep own z (true) or put z at 0. Without a target and
    // with it set, the object stands still. (scene)
    bool isManteinOffsetZ = false;
    engine::Ref<engine::SceneObject> targetNoPlayer;  // (scene)
    engine::Ref<CharacterMove> targetPlayer;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
};
