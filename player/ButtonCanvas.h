#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The jump button's own charge: the first jumpAndroid presses, the second
// releases (the hero's release step). While pressed, with the hero on the
// ground, the hero's charge grows by one per second of game time.
class ButtonCanvas : public engine::Component {
public:
    // The hero, found on "Player" when the component starts.
    engine::Ref<CharacterMove> player;
    bool pressed = false;

    void start() override;
    void update() override;

    void jumpAndroid();
};
