#include "player/CharacterMove.h"

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "player/PlayerInput.h"
#include "utils/Quarnel.h"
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

void CharacterMove::aggiungiProiettileAlPooler(const engine::Ref<engine::SceneObject>& colpo) {
    engine::SceneObject* holder = poolerList.get();
    if (auto* registry = holder ? holder->getComponent<Quarnel>() : nullptr) registry->addPoolsFromGameoObject(colpo);
}

void CharacterMove::settaProtiettileFire(const engine::Ref<engine::SceneObject>& bullet01, float xOff, float yOff) {
    (void)bullet01;
    (void)xOff;
    (void)yOff;
}

void CharacterMove::settaProtiettileFire2(const engine::Ref<engine::SceneObject>& bullet02) { (void)bullet02; }

void CharacterMove::settaProtiettileFire_SWORD(const engine::Ref<engine::SceneObject>& bullet01, float offsetY) {
    (void)bullet01;
    (void)offsetY;
}

engine::Animator* CharacterMove::getAnimatorSword() const { return animatorSword.get(); }

void CharacterMove::ripristinaFireSword() {
    isStopFire = false;
    engine::SceneObject::destroy(laserSword.get());
}

ENGINE_REGISTER_COMPONENT(CharacterMove, r) {
    r.field("enablePlayerMove", &CharacterMove::enablePlayerMove);
    r.field("directionWater", &CharacterMove::directionWater);
    r.method("stopSlowMotionEffect", &CharacterMove::stopSlowMotionEffect);
    r.method("resetStandardCamera", &CharacterMove::resetStandardCamera);
    r.method("DistruggiPlayer", &CharacterMove::DistruggiPlayer);
    r.method("ripristinaFireSword", &CharacterMove::ripristinaFireSword);
}
