#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class Animator;
}

// Menu buttons' helpers: a scene change at once, a 4 s mute of the sound
// effects while a menu comes up, a panel's shown flag and quitting.
class MenuManager : public engine::Component {
public:
    static constexpr float kMuteSeconds = 4;

    void awake() override;

    // Effects at volume 0 for 4 s; a second call restarts the 4 s.
    void disableEnableSound();
    void enabledSound();
    // Loads the scene at once and destroys the object tagged "MenuScene".
    void GoTo(const std::string& scene);
    // Flips the controller's boolean "isDisplayed".
    void ToggleVisible(engine::Animator* anim);
    void Quit();
};
