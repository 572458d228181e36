/*
 * Hides the object in panel as a named step run through enemy_steps::swallowed; an empty reference
 * does nothing.
 */
#include "shell/ui/CloseCircleRed.h"

#include "enemies/swallowed.h"
#include "engine/scene_object.h"

void CloseCircleRed::closePanel() {
    enemy_steps::swallowed(*this, "closing the panel", [&] {
        if (engine::SceneObject* p = panel.get()) p->setActive(false);
    });
}

ENGINE_REGISTER_COMPONENT(CloseCircleRed, r) {
    r.field("panel", &CloseCircleRed::panel);
    r.method("closePanel", &CloseCircleRed::closePanel);
}
