#include "world/GameButtonOnOff.h"

#include "engine/scene_object.h"

bool GameButtonOnOff::is_Button_Activie() const {
    const engine::SceneObject* on = gameobject_spriteOn.get();
    return on && on->activeSelf();
}

ENGINE_REGISTER_COMPONENT(GameButtonOnOff, r) {
    r.field("bloccoDaDistruggere", &GameButtonOnOff::bloccoDaDistruggere);
    r.field("gameobject_spriteOn", &GameButtonOnOff::gameobject_spriteOn);
    r.field("isButtonActive", &GameButtonOnOff::isButtonActive);
    r.method("is_Button_Activie", &GameButtonOnOff::is_Button_Activie);
}
