/*
 * Applies one on/off choice to the hero, the stored preference and two pairs of buttons. Each part
 * is skipped when its object is missing, so a panel may fill only some of the references.
 */
#include "shell/ui/AssistedJumpSwitch.h"

#include "engine/button.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

engine::Text* assistedJumpLabel(const engine::Ref<engine::Button>& button) {
    const engine::Button* b = button.get();
    engine::SceneObject* label = b ? zStaticUtils::getFirstChild(&b->object()) : nullptr;
    return label ? label->getComponent<engine::Text>() : nullptr;
}

void assistedJumpSwitch(bool isAttiva, CharacterMove* hero, const AssistedJumpButtons& buttons,
                        const engine::Color& green, const engine::Color& red) {
    if (hero) hero->set_jj_isJumpAssissted(isAttiva);
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isJumpAssisted, isAttiva);
    if (engine::Button* off = buttons.off.get()) {
        off->object().setActive(!isAttiva);
        if (engine::Button* on = buttons.on.get()) on->object().setActive(isAttiva);
    }
    if (buttons.grOff) {
        // The two texts take opposite colours: with isAttiva true the off text is red and the on
        // text green. assistedJumpLabel accepts an empty grOn and returns null.
        if (engine::Text* offText = assistedJumpLabel(buttons.grOff)) offText->color = isAttiva ? red : green;
        if (engine::Text* onText = assistedJumpLabel(buttons.grOn)) onText->color = isAttiva ? green : red;
    }
}
