#pragma once

#include <string>

#include "engine/adverts.h"
#include "engine/component.h"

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

    // The component of the object "PubblicitaController", whose object is
    // deactivated; nothing when there is no such active object.
    static PubblicitaController* getPubblicitaController();

    // Sets the counter up on the very first launch, reads it, and when it has
    // run out asks for a video: 5 s later when isFirstLaunch, else at once.
    void verificaPubblicta(bool isFirstLaunch);
    // One death: the counter goes down by one, never below 0, and is stored.
    void incrementaPubblictaMorte();
    // Shows a video for the default placement when the service has one ready.
    void onButtonClickVideo();
    // A finished video: 6 deaths left again, and the object is hidden.
    void HandleAdResult(engine::ShowResult result);

    int getCurrentMaxMorti() const { return currentMaxMorti; }
    int NumeroMaxMorti() const { return numeroMaxMorti; }
    void NumeroMaxMorti(int value) { numeroMaxMorti = value; }
};
