#pragma once

#include "engine/component.h"

// Helpers that apply the sound and music switches to the sound manager, for
// buttons to call.
class SoundController : public engine::Component {
public:
    void isStartMusic();
    void isStartSfx();
    void delay_isStartMusic();
    void delay_isStartSound();
    // The opposite of what the switch says; the switch is not changed.
    void enableDisableMusic();
    void enableDisableSFX();
};
