/*
 * Sets the rotation up and carries an activation through: animationPlay starts the sound, the
 * delayed calls and the animator state, and startTransalte hands the activation on once the listed
 * levers have all been started. StartMode runs from both onEnable and start, so it has to bear
 * being repeated. The per-frame end check calls startTransalte again when the turn is over, so the
 * driven object is asked at the press as well as at the end. Later steps of an activation are
 * delayed calls made by name.
 */
#include "world/RotateAnimationController.h"

#include "destruction/ExplosionThread.h"
#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "world/CameraPositionSecond.h"
#include "world/DistanceController.h"
#include "world/GestoreMultipleTranslate.h"

using engine::SceneObject;

namespace {

constexpr float kRotateEnemyWakeDelay = 5;
constexpr float kRotatePlankTriggerDelay = 1;
const std::string kRotateEnemyHolders = "LST-Nemici-Da-Riattivare";

}  // namespace

// Callers test for the empty result and then leave their state alone: an angle of 45 gives an
// empty name, so settaNomeAnimazione keeps the currentAnimationRop set in the scene.
std::string RotateAnimationController::forwardStateFor(int angle) {
    switch (angle) {
        case angle90: return official_rotation90;
        case angle180: return official_rotation180;
        case angle270: return official_rotation270;
        case angle360: return official_rotation360;
        default: return {};
    }
}

// ---- set-up

void RotateAnimationController::onEnable() { StartMode(); }

void RotateAnimationController::start() {
    // The lookup by name replaces a reference set in the scene.
    LST_Nemici_Da_Riattivare = SceneObject::find(kRotateEnemyHolders);
    StartMode();
    settaNomeAnimazione();
    zStaticUtils::preloadSoundRuntimeAndPlay(soundCorrelativo);
    zStaticUtils::preloadSoundRuntimeAndPlay(soundSpostamentoPonte);
}

void RotateAnimationController::StartMode() {
    animatorController = getComponent<engine::Animator>();
    player = zStaticUtils::getPlayer();
    engine::Animator* animator = animatorController.get();
    // Slows or speeds the whole animator: at 0.2 a state one second long takes five seconds, which
    // delays everything that waits for its end.
    if (animator) animator->speed = speedAnim;
    exp_thread = std::make_shared<ExplosionThread>(player.get());
    // Loop mode wins over the periodic mode when both are set.
    if (isLoop) {
        animEnd = false;
        if (animator) animator->play(official_rotation180_loop);
        // With animStart set, ball contact and plain sword hits no longer activate a looping
        // object.
        animStart = true;
    } else if (isRop && !isInvoking("startRop") && !isInvoking("startAnimRopDelay")) {
        // Set-up runs at creation and again at start: the periodic cycle is
        // one chain of delayed calls, so a second run must not begin another.
        invoke("startRop", RopTime);
    }
}

void RotateAnimationController::settaNomeAnimazione() {
    const std::string forward = forwardStateFor(angelRotation);
    if (!forward.empty()) currentAnimationRop = forward;
}

// ---- activation

void RotateAnimationController::animationPlay() {
    // Cancelling first leaves one pending wake-up, counted from the latest activation, however
    // often the lever is hit.
    cancelInvoke("attivaNemici");
    invoke("attivaNemici", kRotateEnemyWakeDelay);
    zStaticUtils::playSfxWithCheck(soundCorrelativo);
    // Zero still schedules the sound; -1 is the value that turns it off.
    if (delayPonteSoundStart > -1) invoke("startSoundSpostamentoPonte", delayPonteSoundStart);
    // With a delay of 3, the first call books itself again in 3 seconds and returns before the
    // lever counts as started. The second call passes because isRitardata is set, and since it is
    // not cleared here, later activations run without the delay.
    if (sec_ritardoAnimRotate > 0 && !isRitardata) {
        invoke("animationPlay", sec_ritardoAnimRotate);
        isRitardata = true;
        return;
    }
    // Set before the loop exit, so a looping object still counts as an activated lever for others
    // that list it.
    isLevaStarta = true;
    if (isLoop) return;

    CharacterMove* hero = player.get();
    // A shot needs a positive length and a hero outside ball play. The last test keeps a second
    // shot from being added while one is still attached to the object.
    if (cameraStopFollowSecond > 0 && hero && !hero->getIsGiocoPalla() && !getComponent<CameraPositionSecond>()) {
        hero->setDisableInput(true);
        // Added now with its target but started later, so startCameraPositionDelay can find it on
        // the object; the hero's input is already off during that wait.
        auto* shot = object().addComponent<CameraPositionSecond>();
        shot->setTargetCamera(targetCameraFollowSecond.get());
        invoke("startCameraPositionDelay", personalizza_ritardo_camera_switch);
    }
    if (AS_isDisableCollider) invoke("isTriggerFunction", kRotatePlankTriggerDelay);
    // Played by name: a state already current goes on instead of restarting.
    if (isAnimazioneFinita() && !currentAnimationRop.empty())
        if (engine::Animator* animator = animatorController.get()) animator->play(currentAnimationRop);
    // Lets the end check fire once more for this activation.
    animEnd = false;
    // animStart is set only when the whole list is activated. With two levers needed and one
    // pressed, the pressed one can still be hit again, because the contact rules test animStart.
    if (isAllLevePremute()) {
        animStart = true;
        startTransalte();
    }
}

// An entry without a controller is a content fault: the checked reference
// throws, and the operation that asked stops there with the error logged.
bool RotateAnimationController::isAllLevePremute() const {
    // An empty list gives true, so an object that depends on no levers drives its target at once.
    // The first lever not yet started ends the search.
    for (const engine::Ref<SceneObject>& entry : listLeveDaPremere) {
        engine::Ref<RotateAnimationController> lever = entry.checked()->getComponent<RotateAnimationController>();
        if (!lever.checked()->isLevaStarta) return false;
    }
    return true;
}

void RotateAnimationController::startTransalte() {
    // Tested here as well because the end check calls this without looking at the levers.
    if (!isAllLevePremute()) return;
    SceneObject* driven = contenitoreListaTransalte.get();
    if (!driven) return;
    // A platform set is preferred; a rotation is tried only when there is none. The driven
    // rotation goes through its own animationPlay, with its own delay, levers and driven object.
    if (auto* set = driven->getComponent<GestoreMultipleTranslate>()) set->startTranslateElement();
    else if (auto* rotation = driven->getComponent<RotateAnimationController>()) rotation->animationPlay();
}

// Tells the contact rules whether the driven object is already under way, which blocks another
// activation. The query can change state: see the one-shot flag below.
bool RotateAnimationController::isStartTransalte() {
    if (!isAllLevePremute() || !contenitoreListaTransalte) return false;
    if (is_one_shoot_effettuato) return true;
    // In one-shot mode the first query that gets this far marks the shot as used but still returns
    // the platform set's real state, so that activation can go ahead. Later queries return true
    // above as long as the levers stay activated.
    if (is_one_shoot_force_mode) is_one_shoot_effettuato = true;
    if (auto* set = contenitoreListaTransalte->getComponent<GestoreMultipleTranslate>()) return set->isStartEffettuato();
    // Without a platform set the answer is false, so a driven rotation does not block further hits
    // through this test.
    return false;
}

void RotateAnimationController::attivaNemici() {
    SceneObject* holders = LST_Nemici_Da_Riattivare.get();
    if (!holders) return;
    for (SceneObject* child : holders->children()) {
        if (!engine::exists(child)) continue;
        // Only children with a DistanceController whose nemicoDiRifierimento is unset are woken;
        // the others keep their state.
        const DistanceController* window = child->getComponent<DistanceController>();
        if (window && !window->nemicoDiRifierimento) child->setActive(true);
    }
}

void RotateAnimationController::startCameraPositionDelay() {
    // Looked up again because the call comes later; if the component has gone by then, no shot
    // starts.
    if (auto* shot = getComponent<CameraPositionSecond>()) shot->startCameraPosition(cameraStopFollowSecond);
}

void RotateAnimationController::startSoundSpostamentoPonte() { zStaticUtils::playSfxWithCheck(soundSpostamentoPonte); }

void RotateAnimationController::isTriggerFunction() {
    // Turns the box into a trigger, so it stops blocking bodies. In plank mode this comes one
    // second after the activation.
    if (SceneObject* element = triggerElement.get())
        if (auto* box = element->getComponent<engine::BoxCollider>()) box->isTrigger = true;
}

// The method names below include those this component passes to invoke, so renaming one means
// changing the string in both places.
ENGINE_REGISTER_COMPONENT(RotateAnimationController, r) {
    r.field("LST_Nemici_Da_Riattivare", &RotateAnimationController::LST_Nemici_Da_Riattivare);
    r.field("soundCorrelativo", &RotateAnimationController::soundCorrelativo);
    r.field("delayPonteSoundStart", &RotateAnimationController::delayPonteSoundStart);
    r.field("soundSpostamentoPonte", &RotateAnimationController::soundSpostamentoPonte);
    r.field("isKillPlayer", &RotateAnimationController::isKillPlayer);
    r.field("listLeveDaPremere", &RotateAnimationController::listLeveDaPremere);
    r.field("isLevaStarta", &RotateAnimationController::isLevaStarta);
    r.field("AS_isDisableCollider", &RotateAnimationController::AS_isDisableCollider);
    r.field("AS_legno_lungo_preRotation", &RotateAnimationController::AS_legno_lungo_preRotation);
    r.field("AS_legno_lungo_postRotation", &RotateAnimationController::AS_legno_lungo_postRotation);
    r.field("AS_legno_corto_collider", &RotateAnimationController::AS_legno_corto_collider);
    r.field("personalizza_ritardo_camera_switch", &RotateAnimationController::personalizza_ritardo_camera_switch);
    r.field("is_one_shoot_force_mode", &RotateAnimationController::is_one_shoot_force_mode);
    r.field("is_one_shoot_effettuato", &RotateAnimationController::is_one_shoot_effettuato);
    r.field("targetCameraFollowSecond", &RotateAnimationController::targetCameraFollowSecond);
    r.field("cameraStopFollowSecond", &RotateAnimationController::cameraStopFollowSecond);
    r.field("triggerElement", &RotateAnimationController::triggerElement);
    r.field("isLeva", &RotateAnimationController::isLeva);
    r.field("isDaEsplosioneCollider", &RotateAnimationController::isDaEsplosioneCollider);
    r.field("tipoEsplosioneCollider", &RotateAnimationController::tipoEsplosioneCollider);
    r.field("isEsplosioneAvvenuta", &RotateAnimationController::isEsplosioneAvvenuta);
    r.field("rop_terrain", &RotateAnimationController::rop_terrain);
    r.field("isLoop", &RotateAnimationController::isLoop);
    r.field("isRop", &RotateAnimationController::isRop);
    r.field("RopTime", &RotateAnimationController::RopTime);
    r.field("RopRestart", &RotateAnimationController::RopRestart);
    r.field("startIstantaneo", &RotateAnimationController::startIstantaneo);
    r.field("speedAnim", &RotateAnimationController::speedAnim);
    r.field("contenitoreListaTransalte", &RotateAnimationController::contenitoreListaTransalte);
    r.field("animatorController", &RotateAnimationController::animatorController);
    r.field("player", &RotateAnimationController::player);
    r.field("animEnd", &RotateAnimationController::animEnd);
    r.field("animStart", &RotateAnimationController::animStart);
    r.field("fineAnimazione", &RotateAnimationController::fineAnimazione);
    r.field("angelRotation", &RotateAnimationController::angelRotation);
    r.field("currentAnimationRop", &RotateAnimationController::currentAnimationRop);
    r.field("sec_ritardoAnimRotate", &RotateAnimationController::sec_ritardoAnimRotate);
    r.field("isRitardata", &RotateAnimationController::isRitardata);
    r.field("countRotate", &RotateAnimationController::countRotate);
    r.method("animationPlay", &RotateAnimationController::animationPlay);
    r.method("startTransalte", &RotateAnimationController::startTransalte);
    r.method("StartMode", &RotateAnimationController::StartMode);
    r.method("settaNomeAnimazione", &RotateAnimationController::settaNomeAnimazione);
    r.method("attivaNemici", &RotateAnimationController::attivaNemici);
    r.method("startCameraPositionDelay", &RotateAnimationController::startCameraPositionDelay);
    r.method("startSoundSpostamentoPonte", &RotateAnimationController::startSoundSpostamentoPonte);
    r.method("isTriggerFunction", &RotateAnimationController::isTriggerFunction);
    r.method("startInvoke", &RotateAnimationController::startInvoke);
    r.method("settaStatoTerrain", &RotateAnimationController::settaStatoTerrain);
    r.method("settaPostRotationLegno", &RotateAnimationController::settaPostRotationLegno);
    r.method("startRop", &RotateAnimationController::startRop);
    r.method("restartAnimRopDelay", &RotateAnimationController::restartAnimRopDelay);
    r.method("startAnimRopDelay", &RotateAnimationController::startAnimRopDelay);
}
