/*
 * Shifts a layer away from its reference object in proportion to the hero's speed. Each physics
 * step first runs enable, which raises isChangeSpeed on a new speed and schedules startMotion to
 * lower it; the layer is placed only while the flag is down, the hero is in range and his x has
 * changed.
 */
#include "world/autoParallaxByPlayer.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"

void autoParallaxByPlayer::start() {
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
}

void autoParallaxByPlayer::fixedUpdate() {
    enable();
    CharacterMove* hero = player.get();
    if (isChangeSpeed || !isStartParallase() || !hero) return;
    const float heroX = hero->object().position().x;
    // A hero who has speed but makes no headway leaves the layer where it is.
    if (heroX == lastPositionX) return;
    engine::SceneObject* ref = objectREalPosition.get();
    if (!ref) return;
    if (hero->speed > 0 || hero->speed < 0) {
        const engine::Vector3 r = ref->position();
        // The shift starts from the reference, not from the layer's present place: speed 10 with
        // percentualeSpeed 5 gives 10 * 5 / 50 = 1 unit.
        object().setPosition({r.x + hero->speed * percentualeSpeed / 50, r.y, r.z});
        lastPositionX = heroX;
    }
}

void autoParallaxByPlayer::enable() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    // A standing hero (speed 0) counts as a change at every step, so the layer stays still.
    if (lastPlayerSpeed == 0 || lastPlayerSpeed != hero->speed) {
        lastPlayerSpeed = hero->speed;
        isChangeSpeed = true;
        invoke("startMotion", 0.01f);
    }
}

void autoParallaxByPlayer::startMotion() { isChangeSpeed = false; }

bool autoParallaxByPlayer::isStartParallase() {
    CharacterMove* hero = player.get();
    engine::SceneObject* ref = objectREalPosition.get();
    if (!hero || !ref) return false;
    const float h = hero->object().position().x;
    const float r = ref->position().x;
    // With the hero at 0, a reference at 29 passes (15 > 14) and one at 30 fails (15 > 15).
    return h + 15 > r - 15 && h - 15 < r + 15;
}

ENGINE_REGISTER_COMPONENT(autoParallaxByPlayer, r) {
    r.field("objectREalPosition", &autoParallaxByPlayer::objectREalPosition);
    r.field("player", &autoParallaxByPlayer::player);
    r.field("percentualeSpeed", &autoParallaxByPlayer::percentualeSpeed);
    r.field("lastPositionX", &autoParallaxByPlayer::lastPositionX);
    r.field("lastPlayerSpeed", &autoParallaxByPlayer::lastPlayerSpeed);
    r.field("isChangeSpeed", &autoParallaxByPlayer::isChangeSpeed);
    r.method("enable", &autoParallaxByPlayer::enable);
    r.method("startMotion", &autoParallaxByPlayer::startMotion);
    r.method("isStartParallase", &autoParallaxByPlayer::isStartParallase);
}
