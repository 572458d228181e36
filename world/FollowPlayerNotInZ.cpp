/*
 * Each physics step this sets the object's place from one of two sources. While targetNoPlayer
 * resolves it wins; otherwise the hero looked up in start is followed, and with neither the object
 * stays put. The two branches read isManteinOffsetZ differently, so a change to that flag has to
 * be checked against both.
 */
#include "world/FollowPlayerNotInZ.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/RotateAnimationController.h"

void FollowPlayerNotInZ::start() { targetPlayer = zStaticUtils::getPlayer(); }

void FollowPlayerNotInZ::fixedUpdate() {
    engine::SceneObject& own = object();
    if (const engine::SceneObject* target = targetNoPlayer.get()) {
        const engine::Vector3 p = target->position();
        // The target's z is not used: with target (4, 2, 9), offsets 1 and 3 and the flag clear,
        // the object goes to (5, 5, 0).
        own.setPosition({p.x + offsetX, p.y + offsety, isManteinOffsetZ ? own.position().z : 0});
        return;
    }
    // Without a target the flag means "stand still", so the hero branch below runs only with it
    // clear and keeps the object's own z.
    if (isManteinOffsetZ) return;
    if (const CharacterMove* hero = targetPlayer.get()) {
        const engine::Vector3 p = hero->object().position();
        own.setPosition({p.x + offsetX, p.y + offsety, own.position().z});
    }
}

void FollowPlayerNotInZ::onTriggerEnter(engine::Collider& other) {
    if (auto* rotation = other.object().getComponent<RotateAnimationController>()) rotation->animationPlay();
}

ENGINE_REGISTER_COMPONENT(FollowPlayerNotInZ, r) {
    r.field("offsetX", &FollowPlayerNotInZ::offsetX);
    r.field("offsety", &FollowPlayerNotInZ::offsety);
    r.field("isManteinOffsetZ", &FollowPlayerNotInZ::isManteinOffsetZ);
    r.field("targetNoPlayer", &FollowPlayerNotInZ::targetNoPlayer);
    r.field("targetPlayer", &FollowPlayerNotInZ::targetPlayer);
}
