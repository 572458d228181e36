/*
 * Chooses an animator and its speed at start, and kills the hero through a reference found there,
 * since the touching shape is identified by its tag alone.
 */
#include "world/AnimazioneController.h"

#include <string>

#include "engine/animator.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void AnimazioneController::start() {
    player = zStaticUtils::getPlayer();
    if (engine::SceneObject* other = gameObjectAnimator.get()) animator = other->getComponent<engine::Animator>();
    // Runs second so that the own animator replaces the other one.
    if (auto* own = getComponent<engine::Animator>()) animator = own;
    if (engine::Animator* a = animator.get(); a && speed != -1) a->speed = speed;
}

void AnimazioneController::onTriggerEnter2D(engine::Collider2D& other) {
    // A case-sensitive substring test: "shield_left" matches, "Shield" does not.
    if (other.tag().find("shield") == std::string::npos) return;
    if (CharacterMove* hero = player.get()) hero->DistruggiPlayerDiretto();
}

ENGINE_REGISTER_COMPONENT(AnimazioneController, r) {
    r.field("gameObjectAnimator", &AnimazioneController::gameObjectAnimator);
    r.field("speed", &AnimazioneController::speed);
}
