#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Collider;
}
class CharacterMove;

// A floor switch guarding a trap block: the hero or his wheel sensor presses
// it once; it lights its picture and, when it blinks (AnimationFadeInOut),
// asks its block whether all of the block's switches are now on.
class GameButtonOnOff : public engine::Component {
public:
    // The trap block carrying a MultiExplosionScript. (scene)
    engine::Ref<engine::SceneObject> bloccoDaDistruggere;
    // The lit picture: off at start, on once pressed. (scene)
    engine::Ref<engine::SceneObject> gameobject_spriteOn;
    bool isButtonActive = false;
    engine::Ref<CharacterMove> player;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void attivaBottone();
    // True while the lit picture is on.
    bool is_Button_Activie() const;
    void isAzioneLaserBlue() {}
    void isAzioneLaserRosso() {}
};
