/*
 * Registers the clip names and whole-number speeds of an attacker under fixed text keys, with no
 * behaviour of its own.
 */
#include "enemies/EnemyAtatck3dAnimation.h"

ENGINE_REGISTER_COMPONENT(EnemyAtatck3dAnimation, r) {
    r.field("anim_walk_str", &EnemyAtatck3dAnimation::anim_walk_str);
    r.field("anim_walk_speed", &EnemyAtatck3dAnimation::anim_walk_speed);
    r.field("anim_run_str", &EnemyAtatck3dAnimation::anim_run_str);
    r.field("anim_run_speed", &EnemyAtatck3dAnimation::anim_run_speed);
    r.field("anim_attack1_str", &EnemyAtatck3dAnimation::anim_attack1_str);
    r.field("anim_attack1_speed", &EnemyAtatck3dAnimation::anim_attack1_speed);
    r.field("anim_attack_and_fire_str", &EnemyAtatck3dAnimation::anim_attack_and_fire_str);
    r.field("anim_attack_and_fire_speed", &EnemyAtatck3dAnimation::anim_attack_and_fire_speed);
    // These last two break the pairing of name and speed above: anim_attack_and_hit holds text and
    // anim_hit a number.
    r.field("anim_attack_and_hit", &EnemyAtatck3dAnimation::anim_attack_and_hit);
    r.field("anim_hit", &EnemyAtatck3dAnimation::anim_hit);
}
