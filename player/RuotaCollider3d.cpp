/*
 * Turns 3D trigger contacts into level effects and a lasting ground flag that IsInCollisione
 * reports. Entering handles the one-time start of a rotating object, while staying repeats the
 * laser and spike checks for as long as the contact lasts.
 */
#include "player/RuotaCollider3d.h"

#include "destruction/MultiExplosionScript.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/RotateAnimationController.h"

void RuotaCollider3d::start() { player = zStaticUtils::getPlayer(); }

void RuotaCollider3d::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag(z_nomi::terrain)) return;
    if (auto* rotating = other.object().getComponent<RotateAnimationController>()) rotating->animationPlay();
    isInCollisione = true;
}

void RuotaCollider3d::onTriggerStay(engine::Collider& other) {
    if (auto* chain = other.object().getComponent<MultiExplosionScript>(); chain && chain->isLaserEnemy) chain->speedZero();
    if (other.compareTag(z_nomi::tag_punte)) {
        // The hero is looked up again if the reference from start is empty, because the next line
        // needs it.
        if (!player) player = zStaticUtils::getPlayer();
        player.checked()->DistruggiPlayer();
    }
    // Sets the flag from a continuing contact too, so it does not depend on the enter event alone.
    if (other.compareTag(z_nomi::terrain)) isInCollisione = true;
}

ENGINE_REGISTER_COMPONENT(RuotaCollider3d, r) {
    r.field("player", &RuotaCollider3d::player);
    r.field("isInCollisione", &RuotaCollider3d::isInCollisione);
    r.method("IsInCollisione", &RuotaCollider3d::IsInCollisione);
}
