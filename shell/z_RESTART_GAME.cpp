#include "shell/z_RESTART_GAME.h"

#include "engine/scene_manager.h"
#include "engine/sound_manager.h"
#include "utils/zStaticUtils.h"

void z_RESTART_GAME::restartLevelDelay() {
    zStaticUtils::resetAllStaticVariable();
    engine::SoundManager::stopAllEffects();
    engine::SceneManager& scenes = engine::SceneManager::current();
    scenes.load(scenes.activeSceneName());
}

ENGINE_REGISTER_COMPONENT(z_RESTART_GAME, r) { r.method("restartLevelDelay", &z_RESTART_GAME::restartLevelDelay); }
