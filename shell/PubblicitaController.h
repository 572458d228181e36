#pragma once

#include <string>

#include "engine/adverts.h"
#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}
class ControlCheckConnection;

// The death advert, on the scene object "PubblicitaController": a rewarded
// video after every numeroMaxMorti deaths, asked for at the next level start.
// The deaths left are kept in the preferences across runs.
class PubblicitaController : public engine::Component {
public:
    // Preference keys: the counter has been set up (yes/no), and the deaths
    // left before the next video (whole number).
    inline static const std::string shared_isFirstLauncApplication = "shared_isFirstLauncApplication";
    inline static const std::string shared_numeroMortiRimaste = "shared_numeroMortiRimaste";

    // Deaths between two videos; fixed, not a content setting.
    int numeroMaxMorti = 6;
    // Deaths left before the next video, as last read or written.
    int currentMaxMorti = 0;
    // The connection-error panel; set only by recuperaPanelCheckConnection.
    engine::Ref<ControlCheckConnection> panelCheckConnection;
    // Shown when there is no network. (scene)
    engine::Ref<engine::SceneObject> checkConnectionPanel;

    // The component of the object "PubblicitaController", whose object is
    // deactivated; nothing when there is no such active object.
    static PubblicitaController* getPubblicitaController();

    // Sets the counter up on the very first launch, reads it, and when it has
    // run out asks for a video: 5 s later when isFirstLaunch, else at once.
    void verificaPubblicta(bool isFirstLaunch);
    // One death: the counter goes down by one, never below 0, and is stored.
    void incrementaPubblictaMorte();
    // Without a network opens a connection panel; otherwise shows a video for
    // the default placement when the service has one ready.
    void onButtonClickVideo();
    // A finished video: 6 deaths left again, and the object is hidden.
    void HandleAdResult(engine::ShowResult result);

    // True without a network, opening panelCheckConnection when there is one.
    bool isNoConnection();
    // Keeps the ControlCheckConnection of the object "PanelConnectionError".
    void recuperaPanelCheckConnection();
    void closeConnectionPanel();
    // Shows its own object, on a handheld or while CharacterMove::isPcPass holds.
    void showPubblicitaPanelWithDelay();
    void attivaPannello();

    int getCurrentMaxMorti() const { return currentMaxMorti; }
    int NumeroMaxMorti() const { return numeroMaxMorti; }
    void NumeroMaxMorti(int value) { numeroMaxMorti = value; }
};
