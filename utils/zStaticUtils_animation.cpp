/*
 * Starts, paces and queries animator states for the rest of the game. The starting functions take
 * the animator through checked(), so they count on one being present, while playAnimation, the
 * speed and stop helpers and the tests use get() and do nothing or answer false without one.
 * Playback speed belongs to the animator, not to a state, so a value set by one call stays for
 * later states until something sets it again. The tests read layer 0 only.
 */
#include <string>

#include "engine/animator.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Animator;
using engine::Ref;

namespace {

// Where play() restarts a state: its beginning.
constexpr float fromBeginning = 0.0f;
// The layer that holds the state.
constexpr int anyLayer = -1;

// Each test goes through here, so a state running on another layer is not seen by them.
engine::AnimatorStateInfo current(const Animator& a) { return a.getCurrentAnimatorStateInfo(0); }

}  // namespace

// Leaves the speed alone: the state runs at whatever speed an earlier call left on the animator.
void zStaticUtils::startAnimazioneInModoCorrett(const std::string& nomeAnimazione, const Ref<Animator>& animation_fire) {
    animation_fire.checked()->play(nomeAnimazione, anyLayer, fromBeginning);
}

void zStaticUtils::startAnimazioneInModoCorrettPlayFixed(const std::string& nomeAnimazione,
                                                         const Ref<Animator>& animation_fire) {
    animation_fire.checked()->play(nomeAnimazione);
}

void zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeed(const std::string& nomeAnimazione,
                                                              const Ref<Animator>& animation_fire, float speed) {
    Animator* a = animation_fire.checked();
    // Set before play() so that the state starts at the new speed.
    a->speed = speed;
    a->play(nomeAnimazione);
}

void zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(const std::string& nomeAnimazione,
                                                                       const Ref<Animator>& animation_fire,
                                                                       float speed) {
    Animator* a = animation_fire.checked();
    a->speed = speed;
    a->play(nomeAnimazione, anyLayer, fromBeginning);
}

// The forgiving way to start a state: an empty name, a missing animator or an exception from
// play() all end in nothing happening, and the caller is not told.
void zStaticUtils::playAnimation(const Ref<Animator>& animator, const std::string& nameAnimation) {
    try {
        if (nameAnimation.empty()) return;
        if (Animator* a = animator.get()) a->play(nameAnimation);
    } catch (...) {
    }
}

void zStaticUtils::speedAnimation(const Ref<Animator>& animator, float speed) {
    if (Animator* a = animator.get()) a->speed = speed;
}

void zStaticUtils::stopAnimation(const Ref<Animator>& animator) {
    if (Animator* a = animator.get()) a->stopPlayback();
}

bool zStaticUtils::isAnimationName(const Ref<Animator>& anim, const std::string& nomeAnimazione) {
    const Animator* a = anim.get();
    return a && current(*a).isName(nomeAnimazione);
}

// Looks at whatever state is current, without checking its name. normalizedTime counts passes
// through the state: 0.5 is halfway and gives false, exactly 1 is still false, 1.2 is true.
bool zStaticUtils::isAnimazioneFinita(const Ref<Animator>& animatorController) {
    const Animator* a = animatorController.get();
    return a && current(*a).normalizedTime > 1;
}

bool zStaticUtils::isAnimazioneFinitaAnimator(const Ref<Animator>& animatorController,
                                              const std::string& nameAnimazione) {
    const Animator* a = animatorController.get();
    return a && current(*a).isName(nameAnimazione);
}

// Needs three things at once on layer 0: the named state is current, it has run past one full
// pass, and a transition is under way.
bool zStaticUtils::isAnimationInCorsoConNome(const Ref<Animator>& animatior, const std::string& name) {
    const Animator* a = animatior.get();
    if (!a || !current(*a).isName(name)) return false;
    return current(*a).normalizedTime > 1 && a->isInTransition(0);
}

// Asks for a full pass with no transition, so at 1.2 it is true while the state rests and false
// once a transition begins.
bool zStaticUtils::isAnimationInCorsoNOT(const Ref<Animator>& animatior) {
    const Animator* a = animatior.get();
    return a && current(*a).normalizedTime > 1 && !a->isInTransition(0);
}

void zStaticUtils::aliChangeAnimation(const Ref<Animator>& animAla1, const Ref<Animator>& animAla2, float,
                                      float realSpeedAnimation) {
    Animator* a = animAla1.get();
    Animator* b = animAla2.get();
    // Both or neither: with one wing missing the other keeps its speed, so the pair cannot drift
    // apart here.
    if (!a || !b) return;
    a->speed = realSpeedAnimation;
    b->speed = realSpeedAnimation;
}

// Here speed is a key that selects the state, and speedReal is the playback rate. The comparisons
// are exact, so callers must pass the z_nomi constants themselves, not a computed value close to
// them. isReverse swaps forward and reverse: speed_walk then gives state_walk_reverse, and
// speed_walk_reverse gives state_walk. Idle ignores it.
void zStaticUtils::animazioneRobotGenerica(bool isReverse, const Ref<Animator>& animator, float speed,
                                           float speedReal) {
    Animator* a = animator.get();
    if (!a) return;
    const std::string* state = nullptr;
    if (speed == z_nomi::speed_idle)
        state = &z_nomi::state_idle;
    else if (speed == z_nomi::speed_walk)
        state = isReverse ? &z_nomi::state_walk_reverse : &z_nomi::state_walk;
    else if (speed == z_nomi::speed_speed)
        state = isReverse ? &z_nomi::state_run_red_reverse : &z_nomi::state_run_red;
    else if (speed == z_nomi::speed_walk_reverse)
        state = isReverse ? &z_nomi::state_walk : &z_nomi::state_walk_reverse;
    else if (speed == z_nomi::speed_speed_reverse)
        state = isReverse ? &z_nomi::state_run_red : &z_nomi::state_run_red_reverse;
    // A speed that matches no constant leaves both the running state and the playback rate as they
    // were.
    if (!state) return;
    a->speed = speedReal;
    a->play(*state);
}
