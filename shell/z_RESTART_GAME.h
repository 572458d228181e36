#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class LevelModel;

// The game manager of a level, on the scene object "GameManager": records
// how the level went and leaves it for the next level, the same level again
// or the main menu, behind the loading screen.
class z_RESTART_GAME : public engine::Component {
public:
    engine::Ref<engine::SceneObject> LoadingScene;

    void start() override;

    // ---- leaving the level
    // The end panel's next-level button; the argument is not used.
    void nextLevel(const std::string& nameLevelEnd);
    // The end or restart panel's menu button: records the level unless the
    // pause panel is open.
    void returnToMenu();
    // The pause panel's menu button: records nothing, clears the level's pickup total.
    void returnToMenuNormal();
    // Reloads the level 3 s of game time later.
    void restatLevel();
    // Drops the level caches, stops the sound effects and loads the active
    // scene again by its name, at once.
    void restartLevelDelay();
    void CaricaLivello(const std::string& scene);
    void prossimoLivello(const std::string& name);
    // (Re)starts the 4 s wait before the load: the last leaving command wins.
    void StartLoading();
    void launchLevel();
    void LoadLevel();
    void stoppaMusica();
    void stopTimeScale();

    // ---- progress
    // Unlocks the row after the level played, adds its stars and writes both
    // files; nothing for the last level with a scene.
    static void nextLevelDaFare();
    // Adds the stars the level's pickup total earns; never takes one away.
    static void ampliaStelletteQuadro(const std::shared_ptr<LevelModel>& level);

private:
    engine::Ref<CharacterMove> player;
    std::string sceneName;

    // The hero's restart panel, moved out of sight.
    void hideRestartPanel();
    void showLoadingScene();
};
