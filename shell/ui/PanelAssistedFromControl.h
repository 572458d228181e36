#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
}
class CharacterMove;

// The assisted-jump section of a panel: sets its texts up each time it is
// shown and switches the assisted jump at once.
class PanelAssistedFromControl : public engine::Component {
public:
    engine::Ref<engine::Button> btn_asssisted_on, btn_asssisted_off;
    engine::Ref<engine::Button> btn_gr_asssisted_on, btn_gr_asssisted_off;

    void onEnable() override;

    void initPlayer(CharacterMove* playerInstance);
    void init_Panel_Jump_Assisted(CharacterMove* playerInstance);
    void onClickBtnBack();
    void onClickJumpAssisted();
    void attivaDeattivaBottone(bool isAttiva);

private:
    engine::Color green, red;
    engine::Ref<CharacterMove> player;
};
