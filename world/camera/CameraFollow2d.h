#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;
class Character_friend_script;

// A second follow camera, for levels built with it instead of the main follow
// camera: it keeps 10 units behind the hero along his forward axis and turns
// with him, holds its height once he falls below -limitY, mirrors its framing
// offset while he faces left, and can be sent to another object.
class CameraFollow2d : public engine::Component {
public:
    float limitY = 2;
    float interpVelocity = 0;
    float minDistance = 0;     // kept for content; not read
    float followDistance = 0;  // kept for content; not read
    engine::Ref<engine::SceneObject> target;  // must be set for the camera to move (scene)
    engine::Ref<engine::SceneObject> friend_;  // kept for content; not read (scene, "friend")
    engine::Vector3 offset;  // framing offset; x mirrored while the hero faces left (scene)
    engine::Vector3 targetPos;
    bool lockCamera = false;  // kept for content; not read here
    bool stopFollow = false;  // follow targetFollow instead of the hero
    engine::Ref<engine::SceneObject> targetFollow;
    static inline bool isGravityZero = true;  // not read
    engine::Ref<CharacterMove> player;
    engine::Ref<Character_friend_script> frinedScript;
    bool isWithFriend = false;  // (scene)
    float lastX = 0;
    int countXFixed = 0;
    float magnitude = 0.09f;  // interpolation factor of the fall hold and the alternative follow
    float minHeight = 200;  // not read
    float maxHeight = 800;  // not read
    engine::Vector3 posNoZ;
    engine::Vector3 targetDirection;
    float changeRotation = 0;  // 1 while offset.x is mirrored
    float dampTime = 0.15f;  // not read
    engine::Vector3 velocity;  // not read
    bool isUpdatex = false;  // not read
    float zPosCamera = 0;  // not read

    static constexpr float kBehindHero = 10;
    static constexpr float kSmoothTime = 0.05f;

    void start() override;
    void lateUpdate() override { Operazione(); }

    void Operazione();
    void TaregetFollow(engine::SceneObject* targetFollow, bool onlyX);
    void setOffsetY(float yOffset) { offset.y = yOffset; }
    void setDefaultOffset() { offset.y = 0.9f; }

private:
    // Mirrors offset.x once per turn, not during a side jump.
    void followFacing(const CharacterMove& hero);
};
