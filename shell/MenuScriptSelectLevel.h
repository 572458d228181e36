#pragma once

#include <string>

#include "engine/component.h"

// A level button that opens its level through the main menu's loading
// flow; one choice per object life.
class MenuScriptSelectLevel : public engine::Component {
public:
    bool loadScene = false;

    // Only the first call acts.
    void levelSelect(const std::string& sceneToLoad);
    void WorldSelect(const std::string& scene_to_load);
    void backPressButton() {}
};
