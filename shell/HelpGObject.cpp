/*
 * Hides a help panel when the object awakes, then shows and hides it as a collider tagged "Player"
 * enters and leaves the trigger.
 */
#include "shell/HelpGObject.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"

void HelpGObject::awake() {
    engine::SceneObject* panel = panelHelpCorrispettivo.get();
    if (panel && panel->activeSelf()) panel->setActive(false);
}

void HelpGObject::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    engine::SceneObject* panel = panelHelpCorrispettivo.get();
    // The state test skips a needless switch, and an unset panel makes the trigger do nothing.
    if (panel && !panel->activeSelf()) panel->setActive(true);
}

void HelpGObject::onTriggerExit(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    engine::SceneObject* panel = panelHelpCorrispettivo.get();
    if (panel && panel->activeSelf()) panel->setActive(false);
}

ENGINE_REGISTER_COMPONENT(HelpGObject, r) { r.field("panelHelpCorrispettivo", &HelpGObject::panelHelpCorrispettivo); }
