#include "shell/MenuLoadingScene.h"

#include <functional>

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
    std::shared_ptr<const engine::SceneLoad> load = engine::SceneManager::current().loadAsync(loadScene);
    std::function<bool()> loaded = [load] { return load->isDone(); };
    co_await engine::wait::until(std::move(loaded));
    loadSceneBool = false;
}

ENGINE_REGISTER_COMPONENT(MenuLoadingScene, r) { r.field("loadSceneBool", &MenuLoadingScene::loadSceneBool); }
