#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class PanelTextImageAnimationControl;

// Message panels found by their key, opened and closed on request.
class PanelTextImageList : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> listaPanel;

    void awake() override;

    // The first panel whose tag_panel is exactly the key; none otherwise.
    PanelTextImageAnimationControl* getPanelFromTag(const std::string& tag_panelCorrente) const;
    // Shows the panel and plays its own opening state on it.
    void startPanelWitTag_startAnimazione(const std::string& tag_panelCorrente);
    void startPanelWitTag_endAnimazione(const std::string& tag_panelCorrente);

private:
    std::vector<engine::Ref<PanelTextImageAnimationControl>> listaTextImage;
};
