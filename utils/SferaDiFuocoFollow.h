#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

class CharacterMove;

// The fireball's follower: like FollowPlayerOnly, but it moves on while the
// hero is dead, takes the target's height only during the ball game and
// always sits on z = 0.
class SferaDiFuocoFollow : public engine::Component {
public:
    // Kept for content; the fireball ignores it.
    bool isFumo = false;
    // When unset, the CharacterMove of the object named "Player".
    engine::Ref<CharacterMove> player;
    float offsetX = 0;
    float offsetY = 0;
    bool isFollowRotate = false;
    bool onlyX = false;
    // The last computed position.
    float xPos = -1000;
    float yPos = 0;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // One follow step toward gameobjectFollow.
    void FollowTarget(engine::SceneObject* gameobjectFollow);

private:
    void findPlayer();
};
