/*
 * Turns the friend's 2D contacts into calls on its Character_friend_script, and spawns an
 * explosion on request. Deadly tags are tested first and end the handling, so a fatal hit never
 * also changes the elevator or jump state. Without a friend reference, contacts do nothing.
 */
#include "player/CorpoCollisinoneFriend.h"

#include <string_view>

#include "engine/math.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/Character_friend_script.h"
#include "utils/z_nomi.h"

void CorpoCollisinoneFriend::onTriggerEnter2D(engine::Collider2D& other) {
    Character_friend_script* f = player.get();
    if (!f) return;
    for (std::string_view deadly :
         {std::string_view("BloccoEsplosione"), std::string_view("missileBlock1"), std::string_view("EnemyBall1"),
          Character_friend_script::enemyMissileTag}) {
        if (other.compareTag(deadly)) {
            f->DistruggiPlayer();
            return;
        }
    }
    // Leaving the elevator just clears its flag; either terrain tag resets the jump gravity
    // instead.
    if (other.compareTag("ElevatorOut")) f->elevator = false;
    else if (other.compareTag("terrainUp") || other.compareTag(z_nomi::terrain)) f->resetJumpGravity();
}

void CorpoCollisinoneFriend::playEsplosione() {
    engine::SceneObject::instantiate(*ExplosionGo.checked(), object().position(), engine::Quaternion::identity());
}

ENGINE_REGISTER_COMPONENT(CorpoCollisinoneFriend, r) {
    r.field("ExplosionGo", &CorpoCollisinoneFriend::ExplosionGo);
    r.field("player", &CorpoCollisinoneFriend::player);
    r.method("playEsplosione", &CorpoCollisinoneFriend::playEsplosione);
}
