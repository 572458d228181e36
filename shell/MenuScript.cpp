/*
 * Runs a button's delayed scene change as a routine.
 */
#include "shell/MenuScript.h"

#include <functional>
#include <memory>

#include "engine/scene_manager.h"
#include "engine/wait.h"

void MenuScript::changeScene(const std::string& nameScene) { startRoutine(LoadNewScene(nameScene)); }

// Takes the name by value because the routine outlives the changeScene call: a reference could
// dangle by the time the 2 s wait ends.
engine::Routine MenuScript::LoadNewScene(std::string nameScene) {
    co_await engine::wait::seconds(2);
    std::shared_ptr<const engine::SceneLoad> load = engine::SceneManager::current().loadAsync(nameScene);
    std::function<bool()> loaded = [load] { return load->isDone(); };
    co_await engine::wait::until(std::move(loaded));
    loadScene = false;
}

ENGINE_REGISTER_COMPONENT(MenuScript, r) {
    r.field("loadScene", &MenuScript::loadScene);
    r.method("changeScene", &MenuScript::changeScene);
}
