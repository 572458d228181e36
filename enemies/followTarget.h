#pragma once

#include "enemies/PauseMoveExtend.h"
#include "engine/object_ref.h"

class CharacterMove;

// Keeps its object at an offset from a target each frame, with one x offset
// per facing; a 3D enemy's attack pauses it.
class followTarget : public PauseMoveExtend {
public:
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> target;
    float xOffset = 0;   // while isRotate
    float xOffset2 = 0;  // otherwise
    float yOffset = 0;
    bool isOnBraccio = false;  // following off
    bool iSonlyX = false;      // keep own y
    bool isRotate = false;
    bool haRuotato = false;

    void awake() override;
    void update() override;

    // A half-turn about the vertical axis; the argument is not used.
    void ruotaPersonaggioUPDOWN(bool on180);
    // Turns to face the hero's side of the target when he has crossed it.
    void ruotaPersonaggio180();
};
