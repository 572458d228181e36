/*
 * Splits the start of the rotation in two: the trigger opens a time window through isEnter, and
 * update watches during it for the hero on the rope. isPlay then blocks further starts.
 */
#include "world/AzionaLevaRotazione.h"

#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/RotateAnimationController.h"

namespace {
constexpr float kAzionaLevaArmedSeconds = 2;
}  // namespace

void AzionaLevaRotazione::start() { player = zStaticUtils::getPlayer(); }

void AzionaLevaRotazione::onTriggerEnter2D(engine::Collider2D& other) {
    // Entries during an open window are ignored and do not lengthen it.
    if (!other.compareTag(z_nomi::collison_player) || isEnter) return;
    cancelInvoke("resettaAnimazione");
    invoke("resettaAnimazione", kAzionaLevaArmedSeconds);
    isEnter = true;
}

void AzionaLevaRotazione::update() {
    const CharacterMove* hero = player.get();
    if (!isEnter || isPlay || !hero || !hero->isInRope) return;
    engine::SceneObject* target = rotationObject.get();
    auto* rotation = target ? target->getComponent<RotateAnimationController>() : nullptr;
    // isPlay is still false here, so the look-up is tried again on each frame of the window.
    if (!rotation) return;
    rotation->animationPlay();
    isPlay = true;
}

ENGINE_REGISTER_COMPONENT(AzionaLevaRotazione, r) {
    r.field("rotationObject", &AzionaLevaRotazione::rotationObject);
    r.field("isPlay", &AzionaLevaRotazione::isPlay);
    r.field("isEnter", &AzionaLevaRotazione::isEnter);
    r.field("player", &AzionaLevaRotazione::player);
    // Registered because invoke and cancelInvoke ask for it by this name.
    r.method("resettaAnimazione", &AzionaLevaRotazione::resettaAnimazione);
}
