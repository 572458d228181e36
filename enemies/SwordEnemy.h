#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// An enemy's blade: a 3D trigger that pushes the hero back when he blocks it
// with his shield up.
class SwordEnemy : public engine::Component {
public:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    // 45 across, away from the blade; no vertical force.
    void applicazioneForzaContrariaAlNemico();

private:
    engine::Ref<CharacterMove> player;  // found at start; none: contacts are ignored
};
