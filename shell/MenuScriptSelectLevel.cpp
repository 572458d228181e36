/*
 * Hands a level button's scene name to MenuLoadingScene, which opens the main menu first.
 */
#include "shell/MenuScriptSelectLevel.h"

#include "shell/MenuLoadingScene.h"

void MenuScriptSelectLevel::levelSelect(const std::string& sceneToLoad) {
    // A second press cannot replace the first choice; a direct WorldSelect call passes by this
    // guard.
    if (loadScene) return;
    loadScene = true;
    WorldSelect(sceneToLoad);
}

void MenuScriptSelectLevel::WorldSelect(const std::string& scene_to_load) {
    MenuLoadingScene::startSceneSelect(scene_to_load);
}

ENGINE_REGISTER_COMPONENT(MenuScriptSelectLevel, r) {
    r.field("loadScene", &MenuScriptSelectLevel::loadScene);
    r.method("levelSelect", &MenuScriptSelectLevel::levelSelect);
    r.method("WorldSelect", &MenuScriptSelectLevel::WorldSelect);
    r.method("backPressButton", &MenuScriptSelectLevel::backPressButton);
}
