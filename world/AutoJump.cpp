/*
 * When a shape tagged Player enters, checks that the hero is in rope mode, then fills his jump bar
 * and makes him jump.
 */
#include "world/AutoJump.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void AutoJump::start() { player = zStaticUtils::getPlayer(); }

void AutoJump::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    CharacterMove* hero = player.get();
    if (!hero || !hero->isInRope) return;
    // Filled before jumpSpace, so the jump starts with a full bar.
    if (engine::Image* bar = hero->jumpBar.get()) bar->setFillAmount(1);
    hero->jumpSpace();
}

ENGINE_REGISTER_COMPONENT(AutoJump, r) { r.field("player", &AutoJump::player); }
