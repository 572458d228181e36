#pragma once

#include <string>

#include "engine/component.h"

// Clip names and speeds of a 3D attacker, kept with its content; nothing reads them.
class EnemyAtatck3dAnimation : public engine::Component {
public:
    std::string anim_walk_str;
    int anim_walk_speed = 1;
    std::string anim_run_str;
    int anim_run_speed = 1;
    std::string anim_attack1_str;
    int anim_attack1_speed = 1;
    std::string anim_attack_and_fire_str;
    int anim_attack_and_fire_speed = 1;
    std::string anim_attack_and_hit;
    int anim_hit = 1;
};
