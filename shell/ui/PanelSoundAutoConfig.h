#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
}
class CharacterMove;

// The in-level sound panel, on "PanelSound": the sound and music switches of
// the level table, stored in the level save file at each press. Of each pair
// of buttons the one naming the current state is shown.
class PanelSoundAutoConfig : public engine::Component {
public:
    engine::Ref<engine::Button> SoundON, SoundOFF, MusicOFF, MusicON;

    void start() override;

    void openPanel();
    void closePanel();
    // The sound switch: off also stops the enemies' positional loops.
    void onCLickSoundOn();
    // The music switch: on restarts the level music, off stops it at once.
    void onCLickMusicOn();
    void saveChange();
    // The graphics panel on "Canvas"/"QualityGra"; nothing without them.
    void openPanelGraphic();
    // The current song on the sound manager's music track by the music switch.
    void delay_isStartMusic();
    // The effects volume by the sound switch.
    void delay_isStartSound();

private:
    engine::Ref<CharacterMove> player;

    void showSoundButtons(bool on);
    void showMusicButtons(bool on);
};
