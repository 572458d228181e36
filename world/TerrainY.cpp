/*
 * Switches a box collider between trigger and solid by comparing the hero's height with two limits
 * on every physics step. The tag changes along with the collider, and later steps read both to see
 * whether a switch is due. Contacts take a separate path that ends the hero's burning ball.
 */
#include "world/TerrainY.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kTerrainYAbove = 1.8f;
constexpr float kTerrainYBelow = 1.7f;
constexpr float kTerrainYBelowMoving = 2.5f;
}  // namespace

// At y = 10 the piece turns solid from 11.8 and passable from 8.3, or from 7.5 when it moves. The
// gap keeps a hero near one limit from flipping it back and forth.
void TerrainY::setHeights(float lowerGap) {
    const float y = object().position().y;
    limite = y + kTerrainYAbove;
    limiteDown = y - lowerGap;
}

void TerrainY::start() {
    auto* box = getComponent<engine::BoxCollider>();
    if (!box) return;
    box->isTrigger = true;
    player = zStaticUtils::getPlayer();
    setHeights(kTerrainYBelow);
    // The heights are set even for a solid piece, but fixedUpdate leaves it alone.
    if (isSolid) box->isTrigger = false;
}

void TerrainY::fixedUpdate() {
    auto* box = getComponent<engine::BoxCollider>();
    if (!box || !player || isSolid) return;
    if (isRuntimeElevator) setHeights(kTerrainYBelowMoving);
    const float heroY = player->object().position().y;
    if (heroY >= limite) {
        // A piece already tagged solid in the level starts as a trigger too,
        // so the shape's state counts as well as the tag.
        if (!compareTag(terrain) || box->isTrigger) {
            object().setTag(terrain);
            box->isTrigger = false;
            // A jump call still pending would play the jump, and might count one, for a hero who
            // is already on top.
            cancelInvoke("jumpOverlayDelay");
        }
    } else if (heroY <= limiteDown && compareTag(terrain)) {
        box->isTrigger = true;
        object().setTag(untagged);
    }
}

void TerrainY::resetSferaDifuoco(engine::Collider& other) {
    if (!other.compareTag("CollisionTagPlayer") || !player) return;
    if (player->object().position().y > object().position().y && player->sferaFuoco) player->SferaDiFuocoActionOFF();
}

void TerrainY::reset(engine::Collider& other) {
    if (!other.compareTag("CollisionTagPlayer") || !player) return;
    if (player->sferaFuoco) player->resetJumpGravity(true);
}

void TerrainY::onCollisionEnter(engine::Collision& c) {
    if (c.collider) resetSferaDifuoco(*c.collider);
}

void TerrainY::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("CollisionTagPlayer")) return;
    // Tries again when start found no hero.
    if (!player) player = zStaticUtils::getPlayer();
    resetSferaDifuoco(other);
    reset(other);
}

void TerrainY::jumpOverlayDelay() {
    if (!player) return;
    player->jumpAnimation_Only();
    if (player->jumpCount == 0) {
        player->jumpCount = 1;
        player->jump = true;
    }
}

ENGINE_REGISTER_COMPONENT(TerrainY, r) {
    r.field("untagged", &TerrainY::untagged);
    r.field("isRuntimeElevator", &TerrainY::isRuntimeElevator);
    r.field("terrain", &TerrainY::terrain);
    r.field("isSolid", &TerrainY::isSolid);
    r.method("jumpOverlayDelay", &TerrainY::jumpOverlayDelay);
}
