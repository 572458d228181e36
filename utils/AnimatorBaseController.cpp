/*
 * Drives an animator with a named animation, played at start or repeated at intervals, and can
 * retire the object when it finishes. Start resolves the animator and chooses the mode;
 * ripetiAnimazione then reschedules itself, while fixedUpdate polls for the end on its own.
 */
#include "utils/AnimatorBaseController.h"

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void AnimatorBaseController::start() {
    // A set animatorObject overrides the animatorController field; without it, that field is used
    // as it stands.
    if (engine::SceneObject* o = animatorObject.get()) animatorController = o->getComponent<engine::Animator>();
    engine::Animator* a = animatorController.get();
    if (!a) return;
    a->speed = speedAnimation;
    // The first play in loop mode comes after one full interval, and an interval of 0 or less
    // schedules nothing.
    if (timeIntermittenza > 0 && isLoop && !nomeAnimazione.empty()) invoke("ripetiAnimazione", timeIntermittenza);
    if (!isLoop) startAnimazione();
    // Kept last, after the speed has been set and a single play started, so the animation waits
    // frozen until startAnimazioneAnello restores speedAnimation.
    if (startWhenPlayerTouch) a->speed = 0;
}

void AnimatorBaseController::fixedUpdate() { isAnimationEndDestroy(); }

void AnimatorBaseController::startAnimazione() {
    if (!animatorController || nomeAnimazione.empty()) return;
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(nomeAnimazione, animatorController,
                                                                      speedAnimation);
}

void AnimatorBaseController::startAnimazioneAnello() {
    if (engine::Animator* a = animatorController.get()) a->speed = speedAnimation;
}

void AnimatorBaseController::ripetiAnimazione() {
    zStaticUtils::playAnimation(animatorController, nomeAnimazione);
    // isLoop and the interval are not tested again here, so clearing isLoop later does not end the
    // repeats.
    invoke("ripetiAnimazione", timeIntermittenza);
}

void AnimatorBaseController::isAnimationEndDestroy() {
    if (!isAnimationEndKill || !zStaticUtils::isAnimazioneFinita(animatorController)) return;
    engine::SceneObject& o = object();
    // An object already switched off, such as one returned to its pool, needs no second
    // retirement.
    if (!o.activeSelf()) return;
    // Pooled objects are deactivated so that they can be reused; others are destroyed.
    if (isFromPooler)
        o.setActive(false);
    else
        engine::SceneObject::destroy(&o);
}

ENGINE_REGISTER_COMPONENT(AnimatorBaseController, r) {
    r.field("isFromPooler", &AnimatorBaseController::isFromPooler);
    r.field("startWhenPlayerTouch", &AnimatorBaseController::startWhenPlayerTouch);
    r.field("animatorObject", &AnimatorBaseController::animatorObject);
    r.field("animatorController", &AnimatorBaseController::animatorController);
    r.field("speedAnimation", &AnimatorBaseController::speedAnimation);
    r.field("isLoop", &AnimatorBaseController::isLoop);
    r.field("timeIntermittenza", &AnimatorBaseController::timeIntermittenza);
    r.field("nomeAnimazione", &AnimatorBaseController::nomeAnimazione);
    r.field("isAnimationEndKill", &AnimatorBaseController::isAnimationEndKill);
    r.method("startAnimazione", &AnimatorBaseController::startAnimazione);
    r.method("startAnimazioneAnello", &AnimatorBaseController::startAnimazioneAnello);
    r.method("ripetiAnimazione", &AnimatorBaseController::ripetiAnimazione);
    r.method("isAnimationEndDestroy", &AnimatorBaseController::isAnimationEndDestroy);
}
