// The per-frame end check, the plank swap, the periodic mode and the contact
// rules of the rotation component.
#include "destruction/ExplosionThread.h"
#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/RotateAnimationController.h"

using engine::SceneObject;

namespace {

const std::string kRotateSmokeDouble = "fumo";

// A missing plank or one without a box collider is passed over, so a scene may fill in only some
// of the three.
void rotateSetBoxTrigger(const engine::Ref<SceneObject>& o, bool trigger) {
    if (SceneObject* plank = o.get())
        if (auto* box = plank->getComponent<engine::BoxCollider>()) box->isTrigger = trigger;
}

}  // namespace

// ---- end check

bool RotateAnimationController::isAnimazioneFinita() {
    // Looks at whichever state is current on layer 0, forward or reverse, unlike chekAnimEnd,
    // which accepts only the forward one. A normalizedTime above 1 means the state has played past
    // its full length.
    const engine::Animator* animator = animatorController.get();
    if (!animator) return false;
    fineAnimazione = animator->getCurrentAnimatorStateInfo(0).normalizedTime > 1;
    if (!fineAnimazione) return false;
    // The query also tags the terrain as a respawn place when the platform is at rest. In the
    // turned phase countRotate is 1 and the tag is left alone.
    if (countRotate == 0) settaStatoTerrain(true);
    return true;
}

void RotateAnimationController::update() {
    const std::string forward = forwardStateFor(angelRotation);
    if (!forward.empty()) chekAnimEnd(forward);
}

void RotateAnimationController::chekAnimEnd(const std::string& animName) {
    const engine::Animator* animator = animatorController.get();
    if (!animator) return;
    const engine::AnimatorStateInfo state = animator->getCurrentAnimatorStateInfo(0);
    // Reverse and loop states fail this test: for 180, official_rotation180_loop never counts as
    // the end of a turn.
    if (!state.isName(animName)) return;
    fineAnimazione = state.normalizedTime > 1;
    // Runs on each frame of the forward state, so the planks swap as soon as the turn begins, not
    // at its end.
    settaPostRotationLegno();
    // startIstantaneo drives the target on the first frame of the state instead of at its end.
    // animEnd limits this to once until animationPlay or the periodic mode clears it.
    if ((startIstantaneo || fineAnimazione) && !animEnd) {
        animEnd = true;
        startTransalte();
    }
}

void RotateAnimationController::settaStatoTerrain(bool isStatoTerrain) {
    if (SceneObject* terrain = rop_terrain.get()) terrain->setTag(isStatoTerrain ? z_nomi::respawn : z_nomi::terrain);
}

void RotateAnimationController::settaPostRotationLegno() {
    // The long plank before the turn is required for the swap; the other two are optional.
    if (!AS_isDisableCollider || !AS_legno_lungo_preRotation) return;
    rotateSetBoxTrigger(AS_legno_lungo_preRotation, true);
    rotateSetBoxTrigger(AS_legno_lungo_postRotation, false);
    rotateSetBoxTrigger(AS_legno_corto_collider, false);
}

// The angle is found by substring, in the order 90, 180, 270, 360; the last match wins.
void RotateAnimationController::settaReverseAnimation(const std::string& nameAnim) {
    // The name is rebuilt from the angle, so official_rotation90_reverse stays as it is and gains
    // no second suffix. A name without a known angle is left unchanged.
    for (int angle : {angle90, angle180, angle270, angle360})
        if (nameAnim.find(std::to_string(angle)) != std::string::npos) currentAnimationRop = forwardStateFor(angle) + "_reverse";
}

void RotateAnimationController::settaAnimationNoRevrse(const std::string& nameAnim) {
    for (int angle : {angle90, angle180, angle270, angle360})
        if (nameAnim.find(std::to_string(angle)) != std::string::npos) currentAnimationRop = forwardStateFor(angle);
}

// ---- periodic mode

void RotateAnimationController::startRop() {
    // The cycle runs from here through restartAnimRopDelay, waits RopTime, plays in
    // startAnimRopDelay, waits RopRestart and returns here. It goes on only if the current state
    // has ended by then, so RopRestart has to cover the state's length at speedAnim.
    if (isRop && isAnimazioneFinita()) restartAnimRopDelay();
}

void RotateAnimationController::restartAnimRopDelay() {
    if (!isRop) return;
    const std::string forward = forwardStateFor(angelRotation);
    if (forward.empty()) return;
    // Resets to the forward name; startAnimRopDelay picks the direction from countRotate.
    currentAnimationRop = forward;
    if (isAnimazioneFinita()) invoke("startAnimRopDelay", RopTime);
}

void RotateAnimationController::startAnimRopDelay() {
    // For 90 the first pass plays official_rotation90 and sets the phase to 1; the next plays
    // official_rotation90_reverse and returns it to 0.
    if (countRotate == 1) {
        settaReverseAnimation(currentAnimationRop);
        countRotate = 0;
    } else {
        settaAnimationNoRevrse(currentAnimationRop);
        countRotate = 1;
        // The respawn tag is taken off before the platform turns away and comes back once the
        // reverse state has ended.
        settaStatoTerrain(false);
    }
    // Reopens the end check, so each forward turn drives the target again.
    animEnd = false;
    if (engine::Animator* animator = animatorController.get()) animator->play(currentAnimationRop);
    animStart = true;
    invoke("startRop", RopRestart);
}

// ---- contact

bool RotateAnimationController::isGiocoPalla_collider_3dRotate(const engine::Collider& shape) const {
    const CharacterMove* hero = player.get();
    return shape.compareTag(z_nomi::collison_player3d) && hero && hero->getIsGiocoPalla();
}

void RotateAnimationController::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) {
        // Comes before the plank test, so a deadly plank still kills.
        if (isKillPlayer) {
            player.checked()->DistruggiPlayer();
            return;
        }
        const CharacterMove* hero = player.get();
        // Outside ball play the hero's own collider does nothing more here.
        if (!hero || !hero->getIsGiocoPalla()) return;
    }
    if (AS_isDisableCollider) return;
    if (isGiocoPalla_collider_3dRotate(other) && !animStart && isLeva && !isStartTransalte()) animationPlay();

    const engine::Ref<engine::Collider> shape(&other);
    const CharacterMove* hero = player.get();
    // From here on only a sword counts, and only while the hero is attacking with it.
    if (!(zStaticUtils::isSpada(shape) || zStaticUtils::isSpadaElectric(shape)) || !hero || !hero->IsInAttacoSwor()) return;
    // This branch does not test animStart, so repeated hits can activate it until isStartTransalte
    // reports true. The burst itself is shown once.
    if (isDaEsplosioneCollider && isLeva) {
        if (!isEsplosioneAvvenuta && exp_thread) {
            const engine::Vector3 at = other.object().position();
            if (tipoEsplosioneCollider == kRotateSmokeDouble) exp_thread->exp_fumo_blue_big(at, 1, 0);
            exp_thread->exp_fumo_blue_big(at, 1, 2);
            isEsplosioneAvvenuta = true;
        }
        if (!isStartTransalte()) animationPlay();
    } else if (!animStart && isLeva && !isStartTransalte()) {
        animationPlay();
    }
}
