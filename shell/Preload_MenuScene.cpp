/*
 * Hands over to the next scene from a routine begun in start. The resolution is set before the
 * load is requested, and both steps use the same scene name.
 */
#include "shell/Preload_MenuScene.h"

#include "engine/camera.h"
#include "engine/scene_manager.h"
#include "engine/wait.h"
#include "player/CharacterMove.h"

void Preload_MenuScene::start() { startRoutine(Wait()); }

engine::Routine Preload_MenuScene::Wait() {
    co_await engine::wait::seconds(DelayTime);
    checkIfIsMenuScene(SceneToLoad);
    // An empty name is still asked for: the scene manager logs it.
    engine::SceneManager::current().load(SceneToLoad);
}

void Preload_MenuScene::checkIfIsMenuScene(const std::string& sceneName) {
    if (sceneName.empty()) return;
    // The height is worked out from the current screen size, so this must come before
    // setResolution changes the screen.
    const int height = CharacterMove::renderHeight(larghezza, engine::Screen::width(), engine::Screen::height());
    // CharacterMove's shared copy gets the same width and height as the screen, so the two agree.
    CharacterMove::resolution = {static_cast<float>(larghezza), static_cast<float>(height)};
    engine::Screen::setResolution(larghezza, height, true);
}

ENGINE_REGISTER_COMPONENT(Preload_MenuScene, r) {
    r.field("SceneToLoad", &Preload_MenuScene::SceneToLoad);
    r.field("DelayTime", &Preload_MenuScene::DelayTime);
    r.method("checkIfIsMenuScene", &Preload_MenuScene::checkIfIsMenuScene);
}
