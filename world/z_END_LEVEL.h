#pragma once

#include <memory>
#include <string>

#include "engine/object_ref.h"
#include "world/SecondDelay.h"

namespace engine {
class SceneObject;
}
class CharacterMove;
class EnableCrystalEnd;
class ExplosionThread;

// The end of a level. When the hero stands still on it (within 1 unit in x
// of where it stood at start), after it has been on screen and once any boss
// is dead, it plays the end show; 2 s later the first pass hides the hero
// and bursts coins, and 1.8 s after that (2 s on the motorboat) the second
// pass does the same, raises the level table, writes both save files and
// opens the end-of-level panel. The crystal is silenced 2 s after the last pass.
class z_END_LEVEL : public SecondDelay {
public:
    // The active scene is "tutorial" (lower-cased); only isDiamanteOk reads it.
    bool isTutorialLevel = false;
    // On the trigger's child whose name contains "Posizione2"; may be missing.
    engine::Ref<EnableCrystalEnd> crystalControllerAudio;
    // Switched on when the end starts. (scene, optional)
    engine::Ref<engine::SceneObject> onElement;
    // The teleport effect, switched on by each pass. (scene, optional)
    engine::Ref<engine::SceneObject> expPlayerTeleport;
    // The level has a boss that must be dead first. (scene)
    bool isBoss = false;
    engine::Ref<engine::SceneObject> bossEnemy;  // (scene)
    // The end has started; set once.
    bool isLaunchEndLevel = false;
    engine::Ref<engine::SceneObject> endLight;  // (scene) not read
    // 0 before the first pass, 1 between the passes. Class-wide, so kept
    // across scene loads; every trigger sets it back to 0 at its start.
    static inline int counterEnd = 0;
    // The level's scene name handed to the level table. (scene)
    std::string currentNameLevel;
    // The open interval of hero x, fixed at start around the trigger.
    float maxRangeX = 0;
    float minRangeX = 0;
    std::shared_ptr<ExplosionThread> threadExp;
    engine::Ref<CharacterMove> player;
    // The second pass has run: the level is finished.
    bool isEnter = false;
    // The end-of-level panel; "CanvasEndLevel" when not set. (scene)
    engine::Ref<engine::SceneObject> endLevelPanel;

    void start() override;
    void fixedUpdate() override { check(); }

    // Starts the end when every condition holds (each physics step).
    void check();
    // The two timed passes.
    void endTime() override;
    // Stops and hides the crystal's teleport sound, then the crystal.
    void stopoAudioCrystal();
    // The end never waits for the gems.
    bool isDiamanteOk() const { return true; }
    void startSonoroLoop() {}

private:
    bool bossPermette() const;
    void launch(CharacterMove& hero);
    // Hides the hero, bursts coins and shows the teleport effect.
    void passoComune(CharacterMove& hero);
    void burstCoins(const CharacterMove& hero);
    // Level table, both saves and the panel.
    void finisciLivello(CharacterMove& hero);
};
