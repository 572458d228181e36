#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
}
class CharacterMove;
class PanelGraphic;
class PanelSoundAutoConfig;
class z_RESTART_GAME;

// The pause panel, on the scene object "OnPauseGame". The hero's pause
// command opens it; its five buttons resume, go back to the menu or open the
// graphics, sound and controls panels over it.
class OnPausePanelAutoconfig : public engine::Component {
public:
    // Set in content, it means the panel is already set up: the first opening
    // then finds no sub-panels and wires no buttons.
    engine::Ref<PanelSoundAutoConfig> panelSoundAutoconfig;
    engine::Ref<PanelGraphic> panelGraphic;

    // The panel of "OnPauseGame", its object hidden; none without that object.
    static OnPausePanelAutoconfig* recuperaOnPausePanelAutocnfig();

    void start() override;

    // Shows the panel, sets it up at the first opening and gives it the
    // scale (y, y, 1) of its current y scale.
    void openPanel();
    void clsosePanel();
    void initPausePanel();
    void recupera_e_aggancia_i_bottoni();

    // ---- the five buttons
    // The hero's onResume.
    void onClick_on_resume();
    // The level manager's return to the menu; nothing without "GameManager".
    void onClick_on_btn_back_menu();
    void onClick_on_btn_graphic();
    void onClick_on_btn_sound();
    void onClick_on_btn_control();

private:
    engine::Ref<CharacterMove> player;
    engine::Ref<z_RESTART_GAME> gameManager;
    engine::Ref<engine::Button> btn_on_resume, btn_back_menu, btn_graphic, btn_sound, btn_control;

    // The button on the child whose name holds `name`, its click calling
    // `handler`; none (and no handler) without that child or button.
    engine::Button* wireButton(const char* name, void (OnPausePanelAutoconfig::*handler)());
};
