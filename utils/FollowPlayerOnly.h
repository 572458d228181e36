#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"
#include "engine/scene_object.h"

class CharacterMove;

// Keeps an effect beside the hero, or beside whatever the follow camera is
// sent to follow. The x offset is mirrored when the hero faces left. It holds
// still while the hero is dead.
class FollowPlayerOnly : public engine::Component {
public:
    // A smoke trail: during the ball game it keeps its own height.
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
