#pragma once
// What the two assisted-jump panels share: the switch itself and the text of
// a button's first child.

#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CharacterMove;

struct AssistedJumpButtons {
    engine::Ref<engine::Button> on, off;        // exactly one shown: the current state's
    engine::Ref<engine::Button> grOn, grOff;    // texts green for the current state, red for the other
};

// The text on the button's first child; none without one.
engine::Text* assistedJumpLabel(const engine::Ref<engine::Button>& button);
// The hero's assisted jump and the stored key become isAttiva; the buttons follow.
void assistedJumpSwitch(bool isAttiva, CharacterMove* hero, const AssistedJumpButtons& buttons,
                        const engine::Color& green, const engine::Color& red);
