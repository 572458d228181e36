#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

// The splash: after a wait on game time it sets a small start-up render
// resolution and opens the next scene.
class Preload_MenuScene : public engine::Component {
public:
    std::string SceneToLoad;
    float DelayTime = 3;  // seconds of game time
    // The start-up render width; fixed here, not a content setting.
    int larghezza = 200;

    void start() override;

    // Sets the start-up resolution unless the name is empty.
    void checkIfIsMenuScene(const std::string& sceneName);

private:
    engine::Routine Wait();
};
