#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// Aims a turret: each physics step its own x axis turns toward the target
// (the hero unless set), and with isFlippa it turns upside down each time
// the hero crosses x + 1, so that its flat parts stay upright.
class EnemyTurret : public engine::Component {
public:
    // Only while this object is active itself, when set. (scene)
    engine::Ref<engine::SceneObject> activeDistance;
    bool isFlippa = false;                     // (scene)
    engine::Ref<engine::SceneObject> target;   // (scene)
    engine::Ref<CharacterMove> player;
    bool isRight = false;
    bool isLeft = false;

    void start() override;
    void fixedUpdate() override;

    void ruotaADestra();
    void ruotaASinistra();
    void flippa();
};
