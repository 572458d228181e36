#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

// A loading screen in front of a level load, for UI buttons that pass the
// scene name. Without a loading screen it only keeps the name.
class LaunchLoadingScene : public engine::Component {
public:
    engine::Ref<engine::SceneObject> loadingScene;
    std::string nomeScenaDaLanciare;

    // sartPrimoLivello after 3 s of game time.
    void startLoadingScene(const std::string& sceneName);
    void startLoadingSceneNoDelay(const std::string& sceneName);
    // Stops the effects, shows the loading screen and loads 4 s later.
    void sartPrimoLivello();
    void sartPrimoLivelloEffettivo();
};
