#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

class CharacterMove;
class ExplosionThread;
class PlayerInput;

// The ball game's opening or closing zone, met by the hero's mover shape
// (tag "Player"). An opening zone starts the ball game once the hero stands
// inside it on the ground; a closing zone ends it.
class ChangeGravityPallettaOnOFF : public engine::Component {
public:
    engine::Ref<engine::SceneObject> leftButton;   // (scene) "LeftArrowX" when missing
    engine::Ref<engine::SceneObject> RightButton;  // (scene) "RightArrowX" when missing
    float cameraDistanceOrigin = 16;               // (scene)
    bool isRipristinaGravita = false;              // the zone ends the ball game (scene)
    engine::Ref<PlayerInput> inputPlayer;
    engine::Ref<CharacterMove> player;
    std::shared_ptr<ExplosionThread> expThread;  // not used further

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    void recuperaButton();
    void disableBtn();
    void enableBtn();
    // The hero's input blocked for 0.1 s of game time.
    void disableInput();
    void eanableInput();

private:
    // The hero may start the ball game here: not in it yet, on the ground.
    bool mayStartBall() const;
    bool inBall() const;
};
