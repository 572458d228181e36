/*
 * Shows whether assisted jump is on and lets the player switch it from a panel. onEnable writes
 * both labels and colours them by the stored preference; a click takes the opposite of that
 * preference and gives it to assistedJumpSwitch together with the hero, the four buttons and the
 * two colours.
 */
#include "shell/ui/PanelAssistedFromControl.h"

#include "engine/button.h"
#include "engine/game.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "shell/ui/AssistedJumpSwitch.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void PanelAssistedFromControl::onEnable() {
    if (!player) {
        green = zStaticUtils::hexToColor("004B20FF");
        red = zStaticUtils::hexToColor("600012FF");
        player = zStaticUtils::getPlayer();
    }
    engine::Text* offText = assistedJumpLabel(btn_gr_asssisted_off);
    engine::Text* onText = assistedJumpLabel(btn_gr_asssisted_on);
    // The wording is fixed and both labels stay visible; only the colours tell the state.
    if (offText) offText->text = "Assisted Jump Off";
    if (onText) onText->text = "Assisted Jump On";
    const bool assisted = zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted);
    // Green marks the label that holds now: with assistance on, the "On" label is green and the
    // "Off" label red, and the reverse when it is off.
    if (offText) offText->color = assisted ? red : green;
    if (onText) onText->color = assisted ? green : red;
}

// Replaces the hero that later clicks pass to assistedJumpSwitch.
void PanelAssistedFromControl::initPlayer(CharacterMove* playerInstance) { player = playerInstance; }

void PanelAssistedFromControl::init_Panel_Jump_Assisted(CharacterMove* playerInstance) { player = playerInstance; }

void PanelAssistedFromControl::onClickBtnBack() {
    // Sets the scale outright, whatever it was before: game time then runs 1.25 s for each real
    // second.
    engine::Time::setTimeScale(1.25f);
    object().setActive(false);
}

void PanelAssistedFromControl::onClickJumpAssisted() {
    // Toggles from the stored preference, not from the colours on show.
    attivaDeattivaBottone(!zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted));
}

void PanelAssistedFromControl::attivaDeattivaBottone(bool isAttiva) {
    assistedJumpSwitch(isAttiva, player.get(),
                       {btn_asssisted_on, btn_asssisted_off, btn_gr_asssisted_on, btn_gr_asssisted_off}, green, red);
}

ENGINE_REGISTER_COMPONENT(PanelAssistedFromControl, r) {
    r.field("btn_asssisted_on", &PanelAssistedFromControl::btn_asssisted_on);
    r.field("btn_asssisted_off", &PanelAssistedFromControl::btn_asssisted_off);
    r.field("btn_gr_asssisted_on", &PanelAssistedFromControl::btn_gr_asssisted_on);
    r.field("btn_gr_asssisted_off", &PanelAssistedFromControl::btn_gr_asssisted_off);
    r.method("onClickBtnBack", &PanelAssistedFromControl::onClickBtnBack);
    r.method("onClickJumpAssisted", &PanelAssistedFromControl::onClickJumpAssisted);
    r.method("attivaDeattivaBottone", &PanelAssistedFromControl::attivaDeattivaBottone);
}
