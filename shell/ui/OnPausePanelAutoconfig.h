#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Button;
}

// The pause panel, on the scene object "OnPauseGame". The hero's pause
// command opens it; its resume button hands back to the hero.
class OnPausePanelAutoconfig : public engine::Component {
public:
    // The panel of "OnPauseGame", its object hidden; none without that object.
    static OnPausePanelAutoconfig* recuperaOnPausePanelAutocnfig();

    // Shows the panel, wires its resume button once and keeps its scale
    // with a z of 1.
    void openPanel();
    void clsosePanel();
    // The resume button: the hero's onResume.
    void onClick_on_resume();

private:
    // The child whose name holds "btn_on_resume", wired at the first opening.
    engine::Ref<engine::Button> btn_on_resume;
    void initPausePanel();
};
