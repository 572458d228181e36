#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// A floor switch guarding a trap block: on once its lit picture shows.
class GameButtonOnOff : public engine::Component {
public:
    // The trap block carrying a MultiExplosionScript. (scene)
    engine::Ref<engine::SceneObject> bloccoDaDistruggere;
    // The lit picture. (scene)
    engine::Ref<engine::SceneObject> gameobject_spriteOn;
    bool isButtonActive = false;

    // Still to come: the press by the hero or his wheel sensor, which lights the picture and asks the block to check.
    // True while the lit picture is on.
    bool is_Button_Activie() const;
};
