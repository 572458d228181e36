/*
 * Collects the animation controls of the listed panels once at awake and then serves requests by
 * tag from that collection. Requests made before awake, or with an unknown tag, do nothing.
 */
#include "shell/ui/PanelTextImageList.h"

#include "engine/scene_object.h"
#include "shell/ui/PanelTextImageAnimationControl.h"

// Empty entries and panels without the control are left out. List order is kept, which decides the
// winner when two panels share a tag.
void PanelTextImageList::awake() {
    for (const auto& entry : listaPanel)
        if (engine::SceneObject* panel = entry.get())
            if (auto* control = panel->getComponent<PanelTextImageAnimationControl>()) listaTextImage.push_back(control);
}

PanelTextImageAnimationControl* PanelTextImageList::getPanelFromTag(const std::string& tag_panelCorrente) const {
    for (const auto& entry : listaTextImage)
        if (PanelTextImageAnimationControl* control = entry.get())
            if (control->tag_panel == tag_panelCorrente) return control;
    return nullptr;
}

void PanelTextImageList::startPanelWitTag_startAnimazione(const std::string& tag_panelCorrente) {
    PanelTextImageAnimationControl* control = getPanelFromTag(tag_panelCorrente);
    if (!control) return;
    control->object().setActive(true);
    // The state is played on the panel's own object under the plain name, such as "start", without
    // the "text_" or "image_" prefix used for its children.
    PanelTextImageAnimationControl::startAnimazione(&control->object(), control->anim_start);
}

// Plays the closing state but leaves the panel active; hiding it is not done here.
void PanelTextImageList::startPanelWitTag_endAnimazione(const std::string& tag_panelCorrente) {
    if (PanelTextImageAnimationControl* control = getPanelFromTag(tag_panelCorrente))
        PanelTextImageAnimationControl::startAnimazione(&control->object(), control->anim_end);
}

ENGINE_REGISTER_COMPONENT(PanelTextImageList, r) {
    r.field("listaPanel", &PanelTextImageList::listaPanel);
    r.method("startPanelWitTag_startAnimazione", &PanelTextImageList::startPanelWitTag_startAnimazione);
    r.method("startPanelWitTag_endAnimazione", &PanelTextImageList::startPanelWitTag_endAnimazione);
}
