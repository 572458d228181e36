#pragma once

#include <string>

#include "engine/component.h"
#include "engine/routine.h"

// Opens a chosen scene by way of the main menu: the name is kept across the
// menu's load, and a MenuLoadingScene in the menu loads it a second later.
class MenuLoadingScene : public engine::Component {
public:
    inline static std::string loadScene;
    inline static const std::string menuString = "MenuIniziale2";

    bool loadSceneBool = false;

    // Keeps the name and opens the main menu at once.
    static void startSceneSelect(const std::string& name);
    static void setStringScene(const std::string& name);

    void start() override;

private:
    engine::Routine LoadSceneWithDelay();
};
