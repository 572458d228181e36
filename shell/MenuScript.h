#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

// A menu button's scene change: 2 s of game time, then the scene loads
// asynchronously.
class MenuScript : public engine::Component {
public:
    // Cleared when a load has finished; nothing sets it.
    bool loadScene = false;

    void changeScene(const std::string& nameScene);
    engine::Routine LoadNewScene(std::string nameScene);
};
