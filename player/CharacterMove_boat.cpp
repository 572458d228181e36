// The motorboat: the body's jump and wave animations, the spray of a boat
// jump and the boat missile.
#include "engine/animator.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/z_nomi.h"
#include "world/CollisionWatherUP.h"

using engine::SceneObject;

namespace {

void playFromStart(engine::Animator* body, const std::string& state) {
    if (body) body->playInFixedTime(state, -1, 0);
}

void showBoth(const engine::Ref<SceneObject>& a, const engine::Ref<SceneObject>& b, bool shown) {
    if (!a || !b) return;
    a->setActive(shown);
    b->setActive(shown);
}

}  // namespace

void CharacterMove::resetPositionMotoscafo() {
    if (jumpCount != 1) return;
    playFromStart(animatorWalk.checked(), z_nomi::motoscafo_jump);
    jumpCount = 0;
}

void CharacterMove::loopMotoscafo() { invoke("invokeLoopMotoscafoConDelay", 0.6f); }

void CharacterMove::invokeLoopMotoscafoConDelay() {
    if (!isMotoscafo || jumpCount != 0 || isStartLoopAmimMotoscafo) return;
    playFromStart(animatorWalk.checked(), z_nomi::motoscafo_loop_onde);
    isStartLoopAmimMotoscafo = true;
}

void CharacterMove::JumMotoscafo() {
    showBoth(moscafoJ1, moscafoJ2, true);
    invoke("JumMotoscafoStop", 0.2f);
}

void CharacterMove::JumMotoscafoStop() {
    if (SceneObject* a = moscafoJ1.get()) a->setActive(false);
    if (SceneObject* b = moscafoJ2.get()) b->setActive(false);
}

// The water surface is switched off while the boat dives as a burning ball.
void CharacterMove::schizzataMotoscafo() {
    if (!sferaFuoco) return;
    if (CollisionWatherUP* surface = waterUpObject.get()) surface->deActvieObj();
}

void CharacterMove::instantiateMotscafoBullet() { bullet01 = SceneObject::instantiate(*missileMotoscafo.checked()); }
