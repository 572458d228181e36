/*
 * Resolves the state machine from objectAnimator at start, sets its speed, then plays; later
 * enablings replay through the same animator reference and do not set the speed again.
 */
#include "utils/AnimazioneRun.h"

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void AnimazioneRun::start() {
    engine::SceneObject* o = objectAnimator.get();
    if (!o) return;
    // Replaces any animator set by content; without objectAnimator that reference is kept.
    animator = o->getComponent<engine::Animator>();
    zStaticUtils::speedAnimation(animator, speed_animation);
    zStaticUtils::playAnimation(animator, nomeAnimazione);
}

void AnimazioneRun::onEnable() {
    // The first enabling comes before start, which plays on its own.
    if (hasStarted()) zStaticUtils::playAnimation(animator, nomeAnimazione);
}

ENGINE_REGISTER_COMPONENT(AnimazioneRun, r) {
    r.field("animator", &AnimazioneRun::animator);
    r.field("objectAnimator", &AnimazioneRun::objectAnimator);
    r.field("nomeAnimazione", &AnimazioneRun::nomeAnimazione);
    r.field("speed_animation", &AnimazioneRun::speed_animation);
}
