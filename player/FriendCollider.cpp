/*
 * Reacts to what touches the friend, acting on three things: the hero, who dies from an enemy
 * missile; the friend's speed; and the friend's own rigid body, which is pushed. start collects
 * all three, finding the friend's script by object name.
 */
#include "player/FriendCollider.h"

#include <string>

#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {

const std::string kHeroMissile = "missiletype1";
const std::string kBarrier = "Barriera";
// The speed a stopped friend takes again when the hero's shot hits it.
constexpr float kRestartSpeed = 6;

}  // namespace

void FriendCollider::start() {
    rb = getComponent<engine::Rigidbody2D>();
    player = zStaticUtils::getPlayer();
    engine::SceneObject* f = engine::SceneObject::find(Character_friend_script::objectName);
    friend_ = f ? f->getComponent<Character_friend_script>() : nullptr;
}

void FriendCollider::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.compareTag(Character_friend_script::enemyMissileTag)) {
        if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
        player.checked()->DistruggiPlayer();
    }
    // Terrain stops the friend only while enablePlayerMove is set, and the restart below asks for
    // the same flag.
    if (other.compareTag(z_nomi::terrain) && player.checked()->enablePlayerMove) friend_.checked()->speed = 0;
    if (other.compareTag(kHeroMissile) || other.compareTag(z_nomi::bullet_pistol_one)) {
        Character_friend_script& f = *friend_.checked();
        // Only a friend at speed 0 gets the restart speed of 6; one already moving keeps its
        // speed. The upward push follows in both cases.
        if (f.speed == 0 && player.checked()->enablePlayerMove) f.speed = kRestartSpeed;
        rb.checked()->addForce({0, 67});
    } else if (other.compareTag(kBarrier)) {
        rb.checked()->addForce({150, 250});
    }
}

ENGINE_REGISTER_COMPONENT(FriendCollider, r) {
    r.field("rb", &FriendCollider::rb);
    r.field("player", &FriendCollider::player);
    r.field("friend", &FriendCollider::friend_);
}
