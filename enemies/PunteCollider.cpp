/*
 * Kills the hero when a collider tagged as his 3D body enters the trigger, through the reference
 * looked up at start.
 */
#include "enemies/PunteCollider.h"

#include "engine/physics3d.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void PunteCollider::start() { player = zStaticUtils::getPlayer(); }

void PunteCollider::onTriggerEnter(engine::Collider& other) {
    CharacterMove* hero = player.get();
    if (hero && other.compareTag(z_nomi::collison_player3d)) hero->DistruggiPlayer();
}

ENGINE_REGISTER_COMPONENT(PunteCollider, r) {}
