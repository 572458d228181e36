/*
 * Moves its object to an offset from a followed object once per physics step. fixedUpdate reads
 * the main camera's SmoothCameraFollow to choose what to follow and passes it to FollowTarget,
 * which computes and applies the position. The hero is looked up in awake and again in start, in
 * case the first attempt found none.
 */
#include "utils/FollowPlayerOnly.h"

#include "engine/camera.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/camera/SmoothCameraFollow.h"

void FollowPlayerOnly::awake() { findPlayer(); }

void FollowPlayerOnly::start() { findPlayer(); }

void FollowPlayerOnly::findPlayer() {
    try {
        if (!player) player = zStaticUtils::getPlayer();
        xPos = player->object().position().x + offsetX;
    } catch (...) {
        // No hero yet: xPos stays as it was.
    }
}

void FollowPlayerOnly::fixedUpdate() {
    engine::Camera* cam = engine::Camera::main();
    SmoothCameraFollow* follow = cam ? cam->getComponent<SmoothCameraFollow>() : nullptr;
    if (!follow) return;
    // With stopFollow set, the camera's own target is followed in place of the hero.
    if (follow->stopFollow) {
        FollowTarget(follow->targetFollow.get());
    } else if (CharacterMove* hero = player.get()) {
        FollowTarget(hero->gameObject());
    }
}

void FollowPlayerOnly::FollowTarget(engine::SceneObject* gameobjectFollow) {
    CharacterMove* hero = player.get();
    // The hero is required even when something else is followed, since facing, death and the ball
    // game are read from it.
    if (!engine::exists(gameobjectFollow) || !hero || hero->getIsPlayerDead()) return;
    engine::SceneObject& self = object();
    const engine::Vector3 g = gameobjectFollow->position();
    const engine::Vector3 own = self.position();
    const bool palla = hero->getIsGiocoPalla();

    // With the target at x 10 and offsetX 2, this gives 12, or 8 when haRuotato is set.
    xPos = hero->haRuotato ? g.x - offsetX : g.x + offsetX;
    if (!onlyX && !palla) yPos = g.y + offsetY;

    // The ball game forces z to 0 and returns before the rotation is copied; outside it the object
    // keeps its own z.
    if (palla) {
        // yPos keeps the height from before the ball game.
        self.setPosition(isFumo ? engine::Vector3{xPos, own.y, 0} : engine::Vector3{xPos, yPos, 0});
        return;
    }
    self.setPosition(onlyX ? engine::Vector3{xPos, own.y, own.z} : engine::Vector3{xPos, yPos, own.z});
    if (isFollowRotate) self.setRotation(gameobjectFollow->rotation());
}

ENGINE_REGISTER_COMPONENT(FollowPlayerOnly, r) {
    r.field("isFumo", &FollowPlayerOnly::isFumo);
    r.field("player", &FollowPlayerOnly::player);
    r.field("offsetX", &FollowPlayerOnly::offsetX);
    r.field("offsetY", &FollowPlayerOnly::offsetY);
    r.field("isFollowRotate", &FollowPlayerOnly::isFollowRotate);
    r.field("onlyX", &FollowPlayerOnly::onlyX);
    r.field("xPos", &FollowPlayerOnly::xPos);
    r.field("yPos", &FollowPlayerOnly::yPos);
    r.method("FollowTarget", &FollowPlayerOnly::FollowTarget);
}
