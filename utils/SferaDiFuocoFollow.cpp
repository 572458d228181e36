/*
 * Places the object beside a target on every fixed step. The player is sought in awake and again
 * in start; fixedUpdate then picks the target, the camera's own while stopFollow is set and the
 * hero otherwise, and hands it to FollowTarget. The hero is needed even when another object is
 * followed, because his facing decides the side and his ball-game state the height.
 */
#include "utils/SferaDiFuocoFollow.h"

#include "engine/camera.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/camera/SmoothCameraFollow.h"

void SferaDiFuocoFollow::awake() { findPlayer(); }

void SferaDiFuocoFollow::start() { findPlayer(); }

void SferaDiFuocoFollow::findPlayer() {
    try {
        if (!player) player = zStaticUtils::getPlayer();
        xPos = player->object().position().x + offsetX;
    } catch (...) {
        // No hero yet: xPos stays as it was.
    }
}

void SferaDiFuocoFollow::fixedUpdate() {
    engine::Camera* cam = engine::Camera::main();
    SmoothCameraFollow* follow = cam ? cam->getComponent<SmoothCameraFollow>() : nullptr;
    if (!follow) return;
    if (follow->stopFollow) {
        FollowTarget(follow->targetFollow.get());
    } else if (CharacterMove* hero = player.get()) {
        FollowTarget(hero->gameObject());
    }
}

void SferaDiFuocoFollow::FollowTarget(engine::SceneObject* gameobjectFollow) {
    CharacterMove* hero = player.get();
    if (!engine::exists(gameobjectFollow) || !hero) return;
    engine::SceneObject& self = object();
    const engine::Vector3 g = gameobjectFollow->position();
    const engine::Vector3 own = self.position();
    const bool palla = hero->getIsGiocoPalla();

    // The offset is mirrored with the hero: for g.x 10 and offsetX 2 the object sits at 12, or at
    // 8 once haRuotato is set.
    xPos = hero->haRuotato ? g.x - offsetX : g.x + offsetX;
    // Outside the ball game the fireball stays at the last ball-game height.
    if (palla) yPos = g.y + offsetY;

    if (palla) {
        self.setPosition({xPos, yPos, 0});
        return;
    }
    // onlyX keeps the object's present height; otherwise yPos applies, which starts at 0 unless
    // content sets it.
    self.setPosition(onlyX ? engine::Vector3{xPos, own.y, 0} : engine::Vector3{xPos, yPos, 0});
    // Not reached in the ball game, so the rotation is left alone there.
    if (isFollowRotate) self.setRotation(gameobjectFollow->rotation());
}

ENGINE_REGISTER_COMPONENT(SferaDiFuocoFollow, r) {
    r.field("isFumo", &SferaDiFuocoFollow::isFumo);
    r.field("player", &SferaDiFuocoFollow::player);
    r.field("offsetX", &SferaDiFuocoFollow::offsetX);
    r.field("offsetY", &SferaDiFuocoFollow::offsetY);
    r.field("isFollowRotate", &SferaDiFuocoFollow::isFollowRotate);
    r.field("onlyX", &SferaDiFuocoFollow::onlyX);
    r.field("xPos", &SferaDiFuocoFollow::xPos);
    r.field("yPos", &SferaDiFuocoFollow::yPos);
    r.method("FollowTarget", &SferaDiFuocoFollow::FollowTarget);
}
