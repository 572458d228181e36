#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
}
class CharacterMove;

// The assisted-jump pop-up, on "Panel_jumpAssisted", shown by the hero over
// the paused game: switches the assisted jump at once and stores it.
class PanelJumpAssisted : public engine::Component {
public:
    engine::Ref<engine::Button> btn_asssisted_on, btn_asssisted_off;
    engine::Ref<engine::Button> btn_gr_asssisted_on, btn_gr_asssisted_off;

    // The hero hands itself over when it starts.
    void initPlayer(CharacterMove* playerInstance);
    void init_Panel_Jump_Assisted(CharacterMove* playerInstance);
    // Back to play at 1.25 and the pop-up hidden.
    void onClickBtnBack();
    // Flips the stored assisted jump.
    void onClickJumpAssisted();
    void attivaDeattivaBottone(bool isAttiva);

private:
    engine::Color green, red;
    engine::Ref<CharacterMove> player;
};
