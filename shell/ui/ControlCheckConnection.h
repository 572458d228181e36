#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// The connection-error panel ("PanelConnectionError"): found and hidden when
// the component starts, opened at 70 % of its size when a video is asked for
// without a network, closed by its "btnConnection" button.
class ControlCheckConnection : public engine::Component {
public:
    std::string nameBtnConnection = "btnConnection";
    std::string namePanelErrorConnection = "Connection/PanelConnectionError";
    inline static const std::string namePanelErrorConnectionStatic = "PanelConnectionError";
    engine::Ref<engine::SceneObject> panelConnection;

    // False when the platform reports the network as not reachable.
    static bool isConnect();

    void start() override;
    // Finds the panel, binds its close button and hides it.
    void initOggetto();
    void openPanelConnection();
    void closePanelConnection();
    // The set-up of the panel object "PanelConnectionError" in the scene.
    void istanziaOggetto();

    // Shared with the panel's copies: the close button under `panel` (the
    // child whose name contains `buttonName`) calls `onClose`, then the panel
    // is hidden. Nothing for a missing panel.
    static void preparePanel(engine::SceneObject* panel, const std::string& buttonName, std::function<void()> onClose);
};
