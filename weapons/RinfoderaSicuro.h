#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The holstering event of an arm animation: puts every gun model of the
// hero's fire-animation object away when the clip that carries it ends.
class RinfoderaSicuro : public engine::Component {
public:
    // Animation event. Fetches the hero on first use; without one, nothing.
    void rinfoderaOnEnd();

private:
    engine::Ref<CharacterMove> player;
};
