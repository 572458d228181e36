/*
 * Hides the first child at start, then compares the hero's x with two markers on each physics step
 * until the child is shown.
 */
#include "utils/RangeColor.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void RangeColor::start() {
    player = zStaticUtils::getPlayer();
    firstChild = zStaticUtils::getFirstChild(gameObject());
    if (engine::SceneObject* c = firstChild.get()) c->setActive(false);
}

void RangeColor::fixedUpdate() {
    engine::SceneObject* child = firstChild.get();
    const CharacterMove* hero = player.get();
    const engine::SceneObject* minRed = rangeMinRed.get();
    const engine::SceneObject* maxGreen = rangeMaxGreen.get();
    // An active child ends the step here, so the range is no longer tested once it is shown. A
    // missing reference merely postpones the test.
    if (!child || !hero || !minRed || !maxGreen || child->activeSelf()) return;
    const float x = hero->object().position().x;
    // With markers at 2 and 5, x = 5 still reveals the child.
    if (minRed->position().x <= x && x <= maxGreen->position().x) child->setActive(true);
}

ENGINE_REGISTER_COMPONENT(RangeColor, r) {
    r.field("rangeMaxGreen", &RangeColor::rangeMaxGreen);
    r.field("rangeMinRed", &RangeColor::rangeMinRed);
    r.field("firstChild", &RangeColor::firstChild);
    r.field("player", &RangeColor::player);
}
