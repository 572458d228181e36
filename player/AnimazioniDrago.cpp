/*
 * Freezes and restarts the two wings by setting the speed of their Animators to 0 or 1; both
 * public methods go through setWingSpeed.
 */
#include "player/AnimazioniDrago.h"

#include "engine/animator.h"
#include "engine/scene_object.h"

void AnimazioniDrago::stopAla() { setWingSpeed(0); }

void AnimazioniDrago::restartAla() { setWingSpeed(1); }

void AnimazioniDrago::setWingSpeed(float speed) {
    // Both or neither: one unset wing leaves the other's speed unchanged too.
    if (!animazioneAla1 || !animazioneAla2) return;
    animazioneAla1->getComponent<engine::Animator>()->speed = speed;
    animazioneAla2->getComponent<engine::Animator>()->speed = speed;
}

ENGINE_REGISTER_COMPONENT(AnimazioniDrago, r) {
    r.field("animazioneAla1", &AnimazioniDrago::animazioneAla1);
    r.field("animazioneAla2", &AnimazioniDrago::animazioneAla2);
    r.method("stopAla", &AnimazioniDrago::stopAla);
    r.method("restartAla", &AnimazioniDrago::restartAla);
}
