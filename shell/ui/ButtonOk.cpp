/*
 * Hides the object in panel on clickOk; an empty reference is ignored.
 */
#include "shell/ui/ButtonOk.h"

#include "engine/scene_object.h"

void ButtonOk::clickOk() {
    if (engine::SceneObject* p = panel.get()) p->setActive(false);
}

ENGINE_REGISTER_COMPONENT(ButtonOk, r) {
    r.field("panel", &ButtonOk::panel);
    r.method("clickOk", &ButtonOk::clickOk);
}
