#pragma once

#include <array>
#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "player/AdaptorPlayer.h"

// The hero's controller, on the scene object "Player". Other subsystems read
// its public fields and call its commands.
class CharacterMove : public engine::Component {
public:
    // The hero takes input; false while the second playable character is steered.
    bool enablePlayerMove = true;
    // Slow motion is running.
    bool slowOn = false;

    // The hero faces left (turned).
    bool haRuotato = false;
    // The hero died; never cleared (the scene is reloaded).
    bool isPlayerDead = false;
    // The ball game (gravity flip) is on.
    bool gioco_palla_UpDown = false;

    // The object tagged "directionWater": the axis handed to the mover's knock-back impulses.
    engine::Ref<engine::SceneObject> directionWater;
    // The hero's health record.
    std::shared_ptr<AdaptorPlayer> autoPlayer = std::make_shared<AdaptorPlayer>();

    // Render width and height in pixels last applied; zeros until set.
    static inline std::array<float, 2> resolution{0, 0};

    bool getIsPlayerDead() const { return isPlayerDead; }
    bool getIsGiocoPalla() const { return gioco_palla_UpDown; }
    bool isSlowMotionInAction() const { return slowOn; }
    // Ends slow motion: the game runs on at time scale 1.15.
    void stopSlowMotionEffect();

    AdaptorPlayer* getAdaptorPlayer() const { return autoPlayer.get(); }
    engine::SceneObject* getDirectionWater() const;
    // PlayerInput.isRunnerGame of the object "pInput": an auto-runner level.
    bool isRunnerGame() const;
    // The main camera's orthographic size back to 8.
    void resetStandardCamera();
    // The hero dies.
    void DistruggiPlayer();
};
