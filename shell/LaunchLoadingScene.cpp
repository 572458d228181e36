/*
 * Loads a named scene behind a loading screen in timed steps. The entry methods store the name,
 * the next step silences the effects and shows the screen, and the last one starts the load. The
 * name travels in a field, so a later call made before the load replaces the scene.
 */
#include "shell/LaunchLoadingScene.h"

#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"

void LaunchLoadingScene::startLoadingScene(const std::string& sceneName) {
    nomeScenaDaLanciare = sceneName;
    // The load starts 7 s after this call: 3 s here and 4 s in sartPrimoLivello.
    if (loadingScene) invoke("sartPrimoLivello", 3);
}

void LaunchLoadingScene::startLoadingSceneNoDelay(const std::string& sceneName) {
    nomeScenaDaLanciare = sceneName;
    if (loadingScene) sartPrimoLivello();
}

void LaunchLoadingScene::sartPrimoLivello() {
    engine::SoundManager::stopAllEffects();
    if (engine::SceneObject* screen = loadingScene.get()) screen->setActive(true);
    invoke("sartPrimoLivelloEffettivo", 4);
}

void LaunchLoadingScene::sartPrimoLivelloEffettivo() {
    // Covers a direct call by the registered name, which skips sartPrimoLivello.
    if (engine::SceneObject* screen = loadingScene.get()) screen->setActive(true);
    engine::SceneManager::current().loadAsync(nomeScenaDaLanciare);
}

ENGINE_REGISTER_COMPONENT(LaunchLoadingScene, r) {
    r.field("loadingScene", &LaunchLoadingScene::loadingScene);
    r.field("nomeScenaDaLanciare", &LaunchLoadingScene::nomeScenaDaLanciare);
    r.method("startLoadingScene", &LaunchLoadingScene::startLoadingScene);
    r.method("startLoadingSceneNoDelay", &LaunchLoadingScene::startLoadingSceneNoDelay);
    r.method("sartPrimoLivello", &LaunchLoadingScene::sartPrimoLivello);
    r.method("sartPrimoLivelloEffettivo", &LaunchLoadingScene::sartPrimoLivelloEffettivo);
}
