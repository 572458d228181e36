/*
 * Passes each press to assistedJumpSwitch, together with the four buttons, the two colours and the
 * hero. The panel keeps no on/off state of its own: a press reads the stored preference and asks
 * for its opposite.
 */
#include "shell/ui/PanelJumpAssisted.h"

#include "engine/button.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "shell/ui/AssistedJumpSwitch.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void PanelJumpAssisted::initPlayer(CharacterMove* playerInstance) { player = playerInstance; }

void PanelJumpAssisted::init_Panel_Jump_Assisted(CharacterMove* playerInstance) { player = playerInstance; }

void PanelJumpAssisted::onClickBtnBack() {
    engine::Time::setTimeScale(1.25f);
    object().setActive(false);
}

// With the preference stored as true, a press calls attivaDeattivaBottone(false), and the other
// way round.
void PanelJumpAssisted::onClickJumpAssisted() {
    attivaDeattivaBottone(!zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted));
}

// Takes the wanted state, not a toggle, so repeating a call asks for the same state again. The
// colours are set on each call, so no earlier setup is needed.
void PanelJumpAssisted::attivaDeattivaBottone(bool isAttiva) {
    green = {0, 1, 0, 1};
    red = {1, 0, 0, 1};
    // Covers a call that comes before the hero has handed itself over through one of the init
    // methods.
    if (!player) player = zStaticUtils::getPlayer();
    assistedJumpSwitch(isAttiva, player.get(),
                       {btn_asssisted_on, btn_asssisted_off, btn_gr_asssisted_on, btn_gr_asssisted_off}, green, red);
}

ENGINE_REGISTER_COMPONENT(PanelJumpAssisted, r) {
    r.field("btn_asssisted_on", &PanelJumpAssisted::btn_asssisted_on);
    r.field("btn_asssisted_off", &PanelJumpAssisted::btn_asssisted_off);
    r.field("btn_gr_asssisted_on", &PanelJumpAssisted::btn_gr_asssisted_on);
    r.field("btn_gr_asssisted_off", &PanelJumpAssisted::btn_gr_asssisted_off);
    r.method("onClickBtnBack", &PanelJumpAssisted::onClickBtnBack);
    r.method("onClickJumpAssisted", &PanelJumpAssisted::onClickJumpAssisted);
    r.method("attivaDeattivaBottone", &PanelJumpAssisted::attivaDeattivaBottone);
}
