/*
 * Keeps an enemy's swing going by replaying one animator state over and over. start takes the
 * Animator from objectAnimator, sets its speed and makes the first call to fight. fight plays the
 * state and books the next call by name, which comes back through lanciaRipetizione.
 */
#include "enemies/Enemy_Sword_animation.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/scene_object.h"

void Enemy_Sword_animation::start() {
    engine::SceneObject* holder = objectAnimator.get();
    if (!holder) return;
    animator = holder->getComponent<engine::Animator>();
    if (!animator) {
        engine::Log::error(describe() + ": '" + holder->name() + "' has no Animator to replay '" + nomeAnimazione + "'");
        return;
    }
    animator->speed = speed_animation;
    fight();
}

void Enemy_Sword_animation::fight() {
    // From its start every time: a state that is still current must swing again too.
    if (engine::Animator* a = animator.get()) a->playInFixedTime(nomeAnimazione, -1, 0);
    // The period is repeatAnimTime alone: speed_animation changes how fast the clip plays, not
    // when it restarts.
    invoke(kRepeatCall, repeatAnimTime);
}

ENGINE_REGISTER_COMPONENT(Enemy_Sword_animation, r) {
    r.field("animator", &Enemy_Sword_animation::animator);
    r.field("objectAnimator", &Enemy_Sword_animation::objectAnimator);
    r.field("nomeAnimazione", &Enemy_Sword_animation::nomeAnimazione);
    r.field("repeatAnimTime", &Enemy_Sword_animation::repeatAnimTime);
    r.field("speed_animation", &Enemy_Sword_animation::speed_animation);
    r.method("fight", &Enemy_Sword_animation::fight);
    r.method(Enemy_Sword_animation::kRepeatCall, &Enemy_Sword_animation::lanciaRipetizione);
}
