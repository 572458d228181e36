#pragma once

#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// The explosion-effect catalogue: each user makes one with the hero it found
// and calls its effect operations with a world point and x/y offsets.
class ExplosionThread {
public:
    ExplosionThread() = default;
    explicit ExplosionThread(CharacterMove* hero);

    // The hero: its facing mirrors the x offsets. May be absent.
    engine::Ref<CharacterMove> plr;

    // Still to come: the effects themselves (templates from the explosion
    // lists, placement rules and sounds); until then these place nothing.
    void exp_red_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_yellow_big(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_SFERA(engine::Vector3 obj_position, float offsetX, float offsetY);
    void exp_fumo_grigio(engine::Vector3 obj_position, float offsetX, float offsetY);
};
