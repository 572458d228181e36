/*
 * Keeps the collector at an offset from the hero each frame and hands the coins its 2D trigger
 * meets to CoinsCollision. The hero is looked up in awake and once more in start if still unset.
 * Without one, update leaves the position alone.
 */
#include "destruction/CoinFollowCollider.h"

#include "destruction/CoinsCollision.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

void CoinFollowCollider::awake() { findPlayer(); }
void CoinFollowCollider::start() { findPlayer(); }

// The hero may be missing in a scene without one: the collector then stays put.
void CoinFollowCollider::findPlayer() {
    try {
        if (!player) {
            SceneObject* p = SceneObject::find("Player");
            player = p ? p->getComponent<CharacterMove>() : nullptr;
        }
        if (player) xPos = player->object().position().x + offsetX;
    } catch (const std::exception&) {
    }
}

void CoinFollowCollider::update() {
    if (!player) return;
    const SceneObject& hero = player->object();
    const engine::Vector3 h = hero.position();
    // The offset mirrors with the hero's turn: with the hero at x 10 and offsetX 2, the collector
    // sits at 8 when haRuotato is set and at 12 otherwise.
    xPos = player->haRuotato ? h.x - offsetX : h.x + offsetX;
    if (!onlyX) yPos = h.y + offsetY;
    // With onlyX the collector keeps its own height and offsetY has no effect.
    const float y = onlyX ? object().position().y : yPos;
    object().setPosition({xPos, y, 0});
    if (isFollowRotate) object().setRotation(hero.rotation());
}

void CoinFollowCollider::onTriggerEnter2D(engine::Collider2D& other) {
    const std::string& tag = other.tag();
    if (tag.find("rope2D") != std::string::npos || tag.find("tack") != std::string::npos) return;
    // Tags match by substring, and the exclusions above come first, so a tag holding both "tack"
    // and the coin word is ignored.
    if (tag.find(z_nomi::corpo_collision_coins) == std::string::npos) return;
    if (auto* coin = other.object().getComponent<CoinsCollision>()) coin->particleStarExplosion(other.object().name());
}

ENGINE_REGISTER_COMPONENT(CoinFollowCollider, r) {
    r.field("player", &CoinFollowCollider::player);
    r.field("offsetX", &CoinFollowCollider::offsetX);
    r.field("offsetY", &CoinFollowCollider::offsetY);
    r.field("isFollowRotate", &CoinFollowCollider::isFollowRotate);
    r.field("onlyX", &CoinFollowCollider::onlyX);
}
