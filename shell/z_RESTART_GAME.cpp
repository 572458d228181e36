/*
 * Takes the player out of a level: on to the next one, back to the menu, or into the same level
 * again. Except for a restart, the leaving paths store their target in sceneName and call
 * StartLoading, which waits before launchLevel hands over to LoadLevel, where that name is read. A
 * restart goes through restartLevelDelay and records nothing. Steps that go through the hero found
 * in start are skipped, or use a fallback, when there is none.
 */
#include "shell/z_RESTART_GAME.h"

#include "enemies/swallowed.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "shell/ControlMusic.h"
#include "shell/LevelList.h"
#include "shell/MenuLoadingScene.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"

namespace {

// The last level with a scene: finishing it records nothing.
constexpr int kRestartLastSceneRow = 14;
constexpr float kRestartMenuTimeScale = 1.15f;
// The hero's own leaving time scale, for a level without a hero.
constexpr float kRestartLeavingTimeScale = 1.5f;
constexpr float kRestartLoadDelay = 4;
constexpr float kRestartReloadDelay = 3;

// The time scale of leaving a level, through the hero when there is one.
void restartLeavingTimeScale(CharacterMove* hero) {
    if (hero) hero->restartTimeScale();
    else engine::Time::setTimeScale(kRestartLeavingTimeScale);
}

}  // namespace

void z_RESTART_GAME::start() {
    player = zStaticUtils::getPlayer();
    if (engine::SceneObject* screen = LoadingScene.get()) screen->setActive(false);
}

// ---- leaving the level

void z_RESTART_GAME::nextLevel(const std::string& nameLevelEnd) {
    (void)nameLevelEnd;
    stoppaMusica();
    nextLevelDaFare();
    const std::string played = zStaticUtils::getSceneName();
    if (played.empty()) return;
    prossimoLivello(LevelList::getInstance()->incrase_currentLevel_intelligent(played));
}

void z_RESTART_GAME::returnToMenu() {
    hideRestartPanel();
    zStaticUtils::settaVolumeZero();
    Save_Load::getInstance()->Save();
    restartLeavingTimeScale(player.get());
    // With the pause panel open, returnToMenuNormal takes over before nextLevelDaFare is reached,
    // so this exit earns no stars and unlocks nothing. Without a hero the panel cannot be checked
    // and the level is recorded.
    if (CharacterMove* hero = player.get()) {
        engine::SceneObject* pause = hero->onPausePanel.get();
        if (pause && pause->activeInHierarchy()) {
            returnToMenuNormal();
            return;
        }
    }
    nextLevelDaFare();
    showLoadingScene();
    sceneName = MenuLoadingScene::menuString;
    StartLoading();
}

void z_RESTART_GAME::returnToMenuNormal() {
    stoppaMusica();
    Save_Load::getInstance()->Save();
    MoneyScript::getInstance()->moneteInSessione = 0;
    restartLeavingTimeScale(player.get());
    // Comes after the leaving scale so that 1.15 is what stays; at that rate the 4 s of game time
    // before the launch pass in about 3.5 real seconds.
    engine::Time::setTimeScale(kRestartMenuTimeScale);
    showLoadingScene();
    sceneName = MenuLoadingScene::menuString;
    StartLoading();
}

void z_RESTART_GAME::restatLevel() {
    // Normal speed comes first because the delay runs on game time: at the 0.001 of stopTimeScale,
    // the 3 s before the reload would take 3000 real seconds.
    engine::Time::setTimeScale(1);
    if (engine::SceneObject* screen = LoadingScene.get()) {
        screen->setActive(true);
        hideRestartPanel();
    }
    invoke("restartLevelDelay", kRestartReloadDelay);
}

void z_RESTART_GAME::restartLevelDelay() {
    zStaticUtils::resetAllStaticVariable();
    engine::SoundManager::stopAllEffects();
    engine::SceneManager& scenes = engine::SceneManager::current();
    scenes.load(scenes.activeSceneName());
}

void z_RESTART_GAME::CaricaLivello(const std::string& scene) {
    sceneName = scene;
    StartLoading();
}

void z_RESTART_GAME::prossimoLivello(const std::string& name) {
    restartLeavingTimeScale(player.get());
    showLoadingScene();
    sceneName = name;
    StartLoading();
}

void z_RESTART_GAME::StartLoading() {
    // Drops a launch still pending, so two leaving commands give one load. sceneName is read when
    // the wait ends: if the menu is asked for 1 s after the next level, the menu loads 4 s after
    // that second request.
    cancelInvoke("launchLevel");
    invoke("launchLevel", kRestartLoadDelay);
}

void z_RESTART_GAME::launchLevel() { LoadLevel(); }

void z_RESTART_GAME::LoadLevel() {
    // Without a loading screen the player would be left in the level at the
    // leaving time scale: load all the same, and say the content lacks it.
    if (!LoadingScene)
        engine::Log::warning(describe() + ": no LoadingScene set; loading \"" + sceneName + "\" without a loading screen");
    // Requested before the teardown, so an exception while destroying the old content cannot keep
    // the load from being asked for.
    engine::SceneManager::current().loadAsync(sceneName);
    enemy_steps::swallowed(*this, "tearing down ContentRoot", [] {
        if (engine::SceneObject* root = engine::SceneObject::find("ContentRoot")) {
            engine::SceneObject::destroyImmediate(root);
            // Follows the immediate destroy, when assets held by that content alone no longer have
            // a user.
            engine::Resources::unloadUnused();
        }
    });
}

void z_RESTART_GAME::stoppaMusica() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (ControlMusic* music = hero->getControlMusic()) music->stopAudioFade();
}

void z_RESTART_GAME::stopTimeScale() { engine::Time::setTimeScale(0.001f); }

void z_RESTART_GAME::hideRestartPanel() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    if (engine::SceneObject* panel = hero->restartGamePanel.get()) panel->setLocalPosition({100000, 20000, 0});
}

void z_RESTART_GAME::showLoadingScene() {
    if (engine::SceneObject* screen = LoadingScene.get()) screen->setActive(true);
}

// ---- progress

void z_RESTART_GAME::nextLevelDaFare() {
    LevelList* table = LevelList::getInstance();
    std::vector<std::shared_ptr<LevelModel>>& rows = table->listLevel;
    if (rows.empty()) return;
    const std::string played = zStaticUtils::getSceneName();
    // Index 14 is the fifteenth row, so the table needs at least 15 entries to hold it. With a
    // shorter table, or an empty entry there, the name comes from the row rigaIniziale gives.
    const std::string lastScene = rows.size() > kRestartLastSceneRow && rows[kRestartLastSceneRow]
                                      ? rows[kRestartLastSceneRow]->levelNameScene
                                      : LevelList::rigaIniziale(kRestartLastSceneRow)->levelNameScene;
    if (played == lastScene) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i] || rows[i]->levelNameScene != played) continue;
        // Setting complete on the following row is what opens it: playing row 3 marks row 4. The
        // last row has no follower but still gets its stars.
        if (i + 1 < rows.size() && rows[i + 1]) rows[i + 1]->complete = true;
        ampliaStelletteQuadro(rows[i]);
        break;
    }
    zStaticUtils::settaVolumeZero();
    Save_Load* saves = Save_Load::getInstance();
    saves->SaveLevel();
    saves->Save();
}

void z_RESTART_GAME::ampliaStelletteQuadro(const std::shared_ptr<LevelModel>& level) {
    if (!level) return;
    const int total = MoneyScript::getInstance()->moneteInSessione;
    // Each threshold has to be passed, not just reached, and a higher star brings the lower ones
    // with it. With thresholds of 10, 20 and 30, a total of 20 gives one star and 31 gives all
    // three.
    if (total > level->star1Check) level->star1 = true;
    if (total > level->star2Check) level->star1 = level->star2 = true;
    if (total > level->star3Check) level->star1 = level->star2 = level->star3 = true;
}

// The delayed calls name their target by string, so a new name for launchLevel or
// restartLevelDelay has to be given here and at those calls together.
ENGINE_REGISTER_COMPONENT(z_RESTART_GAME, r) {
    r.field("LoadingScene", &z_RESTART_GAME::LoadingScene);
    r.method("nextLevel", &z_RESTART_GAME::nextLevel);
    r.method("returnToMenu", &z_RESTART_GAME::returnToMenu);
    r.method("returnToMenuNormal", &z_RESTART_GAME::returnToMenuNormal);
    r.method("restatLevel", &z_RESTART_GAME::restatLevel);
    r.method("restartLevelDelay", &z_RESTART_GAME::restartLevelDelay);
    r.method("CaricaLivello", &z_RESTART_GAME::CaricaLivello);
    r.method("prossimoLivello", &z_RESTART_GAME::prossimoLivello);
    r.method("StartLoading", &z_RESTART_GAME::StartLoading);
    r.method("launchLevel", &z_RESTART_GAME::launchLevel);
    r.method("LoadLevel", &z_RESTART_GAME::LoadLevel);
    r.method("stoppaMusica", &z_RESTART_GAME::stoppaMusica);
    r.method("stopTimeScale", &z_RESTART_GAME::stopTimeScale);
}
