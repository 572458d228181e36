#include "shell/MenuLoadingScene.h"

#include <functional>
#include <utility>

#include "engine/scene_manager.h"
#include "engine/wait.h"

void MenuLoadingScene::startSceneSelect(const std::string& name) {
    setStringScene(name);
    engine::SceneManager::current().load(menuString);
}

void MenuLoadingScene::setStringScene(const std::string& name) { loadScene = name; }

void MenuLoadingScene::start() {
    if (loadSceneBool) return;
    startRoutine(LoadSceneWithDelay());
    // The routine has set the guard up to its first wait; the start lets it go.
    loadSceneBool = false;
}

engine::Routine MenuLoadingScene::LoadSceneWithDelay() {
    loadSceneBool = true;
    co_await engine::wait::seconds(1);
    // The menu opened on its own: nothing was chosen to load after it.
    if (loadScene.empty()) {
        loadSceneBool = false;
        co_return;
    }
    // The choice is taken once, so a later visit to the menu stays there.
    const std::string scene = std::exchange(loadScene, std::string());
    std::shared_ptr<const engine::SceneLoad> load = engine::SceneManager::current().loadAsync(scene);
    std::function<bool()> loaded = [load] { return load->isDone(); };
    co_await engine::wait::until(std::move(loaded));
    loadSceneBool = false;
}

ENGINE_REGISTER_COMPONENT(MenuLoadingScene, r) { r.field("loadSceneBool", &MenuLoadingScene::loadSceneBool); }
