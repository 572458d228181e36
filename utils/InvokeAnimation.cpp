/*
 * Plays an animation repeatedly by having every playAnimation call schedule the next one through
 * startLoopAnimation.
 */
#include "utils/InvokeAnimation.h"

#include "engine/animator.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void InvokeAnimation::start() {
    if (engine::SceneObject* o = enemy.get()) animator = o->getComponent<engine::Animator>();
    // Zero means no automatic playback, so the chain is never begun from here.
    if (secondi != 0) playAnimation();
}

void InvokeAnimation::playAnimation() {
    zStaticUtils::playAnimation(animator, nome_animazione);
    // With secondi 3, playback falls at about 0, 3 and 6 seconds after start.
    invoke("startLoopAnimation", secondi);
}

void InvokeAnimation::startLoopAnimation() { playAnimation(); }

ENGINE_REGISTER_COMPONENT(InvokeAnimation, r) {
    r.field("nome_animazione", &InvokeAnimation::nome_animazione);
    r.field("enemy", &InvokeAnimation::enemy);
    r.field("animator", &InvokeAnimation::animator);
    r.field("secondi", &InvokeAnimation::secondi);
    r.method("playAnimation", &InvokeAnimation::playAnimation);
    r.method("startLoopAnimation", &InvokeAnimation::startLoopAnimation);
}
