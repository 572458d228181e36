#include "player/CharacterMove.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "player/PlayerInput.h"
#include "utils/z_nomi.h"

void CharacterMove::stopSlowMotionEffect() {
    engine::Time::setTimeScale(1.15f);
    slowOn = false;
}

engine::SceneObject* CharacterMove::getDirectionWater() const { return directionWater.get(); }

bool CharacterMove::isRunnerGame() const {
    engine::SceneObject* o = engine::SceneObject::find(z_nomi::collison_pInput);
    const PlayerInput* mover = o ? o->getComponent<PlayerInput>() : nullptr;
    return mover && mover->isRunnerGame;
}

void CharacterMove::resetStandardCamera() {
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 8;
}

void CharacterMove::DistruggiPlayer() { isPlayerDead = true; }

ENGINE_REGISTER_COMPONENT(CharacterMove, r) {
    r.field("enablePlayerMove", &CharacterMove::enablePlayerMove);
    r.field("directionWater", &CharacterMove::directionWater);
    r.method("stopSlowMotionEffect", &CharacterMove::stopSlowMotionEffect);
    r.method("resetStandardCamera", &CharacterMove::resetStandardCamera);
    r.method("DistruggiPlayer", &CharacterMove::DistruggiPlayer);
}
