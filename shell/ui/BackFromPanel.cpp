/*
 * Hides the object in panelVisible when chiudiPannello is called; an empty reference makes it do
 * nothing.
 */
#include "shell/ui/BackFromPanel.h"

#include "engine/scene_object.h"

void BackFromPanel::chiudiPannello() {
    if (engine::SceneObject* p = panelVisible.get()) p->setActive(false);
}

ENGINE_REGISTER_COMPONENT(BackFromPanel, r) {
    r.field("panelVisible", &BackFromPanel::panelVisible);
    r.method("chiudiPannello", &BackFromPanel::chiudiPannello);
}
