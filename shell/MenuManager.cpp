/*
 * Serves a menu's buttons and mutes the sound effects as the menu awakes, leaving a delayed call
 * to restore them.
 */
#include "shell/MenuManager.h"

#include "engine/animator.h"
#include "engine/platform.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "utils/zStaticUtils.h"

void MenuManager::awake() { disableEnableSound(); }

void MenuManager::disableEnableSound() {
    engine::SoundManager::setEffectsVolume(0);
    // Drops the pending restore of an earlier mute. Without this, a second call at 3 s would be
    // unmuted at 4 s instead of 7 s.
    cancelInvoke("enabledSound");
    invoke("enabledSound", kMuteSeconds);
}

void MenuManager::enabledSound() { engine::SoundManager::setEffectsVolume(1); }

void MenuManager::GoTo(const std::string& scene) {
    // Looked up before the load, so an object with the same tag in the new scene is not taken for
    // the old menu.
    engine::SceneObject* menu = zStaticUtils::firstWithTag("MenuScene");
    engine::SceneManager::current().load(scene);
    if (menu) engine::SceneObject::destroy(menu);
}

void MenuManager::ToggleVisible(engine::Animator* anim) {
    if (anim) anim->setBool("isDisplayed", !anim->getBool("isDisplayed"));
}

void MenuManager::Quit() { engine::Platform::quit(); }

ENGINE_REGISTER_COMPONENT(MenuManager, r) {
    r.method("disableEnableSound", &MenuManager::disableEnableSound);
    r.method("enabledSound", &MenuManager::enabledSound);
    r.method("GoTo", &MenuManager::GoTo);
    r.method("ToggleVisible", &MenuManager::ToggleVisible);
    r.method("Quit", &MenuManager::Quit);
}
