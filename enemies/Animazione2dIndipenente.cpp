/*
 * Starts named states on a linked state machine and, at each fixed step, stops playback once the
 * helper reports that no animation is running.
 */
#include "enemies/Animazione2dIndipenente.h"

#include "enemies/swallowed.h"
#include "engine/animator.h"
#include "utils/zStaticUtils.h"

void Animazione2dIndipenente::fixedUpdate() {
    if (zStaticUtils::isAnimationInCorsoNOT(animazioneObjectAnimator)) animazioneObjectAnimator->stopPlayback();
}

void Animazione2dIndipenente::inizialiazzaSequenceContainer(const SequenceContainerAnimator2dLista& sequenceContainer,
                                                            const engine::Ref<engine::Animator>& animator) {
    seq_container2d = sequenceContainer;
    animazioneObjectAnimator = animator;
}

void Animazione2dIndipenente::olt_startAnimation_without_colpo(float speedAnimation, const std::string& nomeAnimazione,
                                                               bool) {
    engine::Animator* a = animazioneObjectAnimator.get();
    // Without a linked state machine the request is dropped.
    if (!a) return;
    enemy_steps::swallowed(*this, "starting '" + nomeAnimazione + "'", [&] {
        // The speed belongs to the whole state machine, not to this one state, so it stays in
        // force until something sets it again.
        a->speed = speedAnimation;
        zStaticUtils::startAnimazioneInModoCorrettPlayFixed(nomeAnimazione, animazioneObjectAnimator);
    });
}

ENGINE_REGISTER_COMPONENT(Animazione2dIndipenente, r) {
    r.field("animazioneObjectAnimator", &Animazione2dIndipenente::animazioneObjectAnimator);
}
