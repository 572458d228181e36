/*
 * Polls the watched rotation every physics step and, once it reports its end, starts the listed
 * platforms in one pass. The flag set at the end of that pass turns later calls into no-ops,
 * whether they come from the poll or by name. With no player or no rotation object the poll does
 * nothing.
 */
#include "world/LevaControl.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/RotateAnimationController.h"
#include "world/TranslateLeftRightUpDown.h"

void LevaControl::start() { player = zStaticUtils::getPlayer(); }

void LevaControl::fixedUpdate() {
    if (!player || !centerRotation) return;
    const auto* rotation = centerRotation->getComponent<RotateAnimationController>();
    if (rotation && rotation->getIsAnimEnd()) startTranslateElement();
}

// A missing entry is a content fault: the checked reference stops the start there.
void LevaControl::startTranslateElement() {
    if (listaTranslateObject.empty() || startEffettuato) return;
    for (const engine::Ref<engine::SceneObject>& entry : listaTranslateObject)
        if (auto* platform = entry.checked()->getComponent<TranslateLeftRightUpDown>()) platform->startTransalte();
    // Set only after the whole list is walked, so a start stopped at a missing entry leaves it
    // false.
    startEffettuato = true;
}

ENGINE_REGISTER_COMPONENT(LevaControl, r) {
    r.field("centerRotation", &LevaControl::centerRotation);
    r.field("listaTranslateObject", &LevaControl::listaTranslateObject);
    r.field("player", &LevaControl::player);
    r.field("startEffettuato", &LevaControl::startEffettuato);
    r.method("startTranslateElement", &LevaControl::startTranslateElement);
    r.method("delayControlStart", &LevaControl::delayControlStart);
}
