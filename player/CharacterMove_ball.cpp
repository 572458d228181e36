// Ball and fireball mode: the fireball's start, repeat and end, and the
// parts of the ball game the controls use.
#include "destruction/ExplosionThread.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

namespace {

// Throws instead of dereferencing null. The end methods call this before they destroy the
// fireball, so a throw here leaves firesSfera and sferaFuoco as they were.
ExplosionThread& effects(const std::shared_ptr<ExplosionThread>& catalogue) {
    if (!catalogue) throw engine::MissingReferenceError("the hero has no explosion catalogue yet");
    return *catalogue;
}

// Resets the reference even when its object is already gone, so a second call does nothing.
void destroyFireball(engine::Ref<SceneObject>& fireball) {
    if (SceneObject* f = fireball.get()) SceneObject::destroy(f);
    fireball.reset();
}

}  // namespace

// ----------------------------------------------------------------- start

void CharacterMove::SferaDiFuocoActionOn() {
    // The assisted jump has no fireball outside the ball game.
    if (jj_isJumpAssisted && !gioco_palla_UpDown) return;
    if (sferaFuoco) {
        // A repeated dive: a new downward launch.
        jumpCount = 1;
        // Only the flag sferaFuoco leads here, not a live fireball object. jumpPremutoC relies on
        // this: it sets the flag first and gets the downward launch without a new fireball.
        mover().addForceDown();
        isSferaDifuocoInAzione_XTASTO = true;
        // Drops the pending call so that the 0.3 s count from the latest dive: dives at 0 and 0.2
        // s give one call at 0.5 s.
        cancelInvoke("cancelSferaDiFuocoInazione_XTASTO");
        invoke("cancelSferaDiFuocoInazione_XTASTO", 0.3f);
        return;
    }
    // Outside the ball game a fireball needs exactly one jump behind it. enableFuocoSfera then
    // raises jumpCount to 2, which keeps this test false until the count is set back.
    if (gioco_palla_UpDown || (jump && !isParacadute && jumpCount == 1 && !isNuota && !nojumpForSecond))
        enableFuocoSfera();
}

void CharacterMove::enableFuocoSfera() {
    jumpCount += 1;
    jump = true;
    sferaFuoco = true;
    fireActionOn();
    if (SceneObject* head = testaPlayerUno.get())
        if (auto* sprite = head->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
}

// Overwrites firesSfera without destroying what it held, so call it only when no fireball is live.
// gioco_palla_UpDown must already be set, since it picks the prefab.
void CharacterMove::fireActionOn() {
    const engine::Ref<SceneObject>& fireball = gioco_palla_UpDown ? sfera_di_fuoco : sfera_di_fuoco_normal;
    firesSfera = SceneObject::instantiate(*fireball.checked());
}

void CharacterMove::sferaFuocoAltoBasso() {
    if (jump && jumpCount == 1) SferaDiFuocoActionOn();
    // In an assisted jump the call above returns at once, so the dive button only clears the jump
    // state here.
    if (jj_isJumpAssisted && !gioco_palla_UpDown) {
        jj_jumpAssistedSubCount = 0;
        jumpCount = 0;
        jump = false;
    }
}

// ------------------------------------------------------------------- end

void CharacterMove::SferaDiFuocoActionOFF() {
    if (jj_isJumpAssisted && !gioco_palla_UpDown) return;
    if (sferaFuoco) {
        // One end sound per 0.05 s, however many contacts end it.
        if (!isInSoundFuoco) {
            engine::SoundManager::playEffect(z_nomi::snd_exp_palletta);
            isInSoundFuoco = true;
            invoke("resettaNonSoundFuoco", 0.05f);
        }
        const engine::Vector3 at = object().position();
        // The ball game explodes on the flag alone. Elsewhere a live fireball is also required,
        // because sferaFuoco can be true without one, as after jumpPositivo.
        if (gioco_palla_UpDown) effects(expTrhead).exp_red_big(at, 1.5f, 0);
        else if (firesSfera) effects(expTrhead).exp_SFERA(at, 1.5f, -1.5f);
    }
    destroyFireball(firesSfera);
    sferaFuoco = false;
}

// Skips both the assisted-jump guard and the 0.05 s sound limit of SferaDiFuocoActionOFF, so it
// ends the fireball in any mode.
void CharacterMove::SferaDiFuocoActionOFFForce() {
    if (sferaFuoco) {
        engine::SoundManager::playEffect(z_nomi::snd_exp_palletta);
        const engine::Vector3 at = object().position();
        if (gioco_palla_UpDown) effects(expTrhead).exp_red_big(at, 1.5f, 0);
        else if (firesSfera) effects(expTrhead).exp_red_big(at, 1.2f, 0);
    }
    destroyFireball(firesSfera);
    sferaFuoco = false;
}

// Ends the fireball with no sound or explosion, and so needs no catalogue.
void CharacterMove::SferaDiFuocoActionOFF_Acqua() {
    destroyFireball(firesSfera);
    sferaFuoco = false;
}

// --------------------------------------------------------------- ball game

namespace {

void showSprite(const engine::Ref<SceneObject>& holder, bool on) {
    if (SceneObject* o = holder.get())
        if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(on);
}

// The on-screen arrow: the hero's reference, else the object of that name.
SceneObject* arrow(const engine::Ref<SceneObject>& held, const std::string& name) {
    if (SceneObject* o = held.get()) return o;
    return SceneObject::find(name);
}

// kBallPush is applied whole, once per jump. The other two are multiplied by the frame time: at
// 0.02 s, 5945 gives a force of 118.9 and 3100 a speed of 62.
constexpr float kBallPush = 36000;
constexpr float kAirPush = 5945;
constexpr float kGroundPush = 3100;

}  // namespace

void CharacterMove::playerChangeGravity() {
    if (SceneObject* l = arrow(left_button, "left_button")) l->setActive(false);
    if (SceneObject* r = arrow(right_button, "right_button")) r->setActive(false);
    // Must come before the call below: it lifts the assisted-jump guard there and selects the ball
    // game's explosion.
    gioco_palla_UpDown = true;
    SferaDiFuocoActionOFF();
    showSprite(ruotaPlayer, false);
    showSprite(testaPlayerUno, false);
    speed = static_cast<float>(superSpeedChangeGravity);
    // This shift is relative, so calling twice moves the body 500 back; ripristinaGravity sets an
    // absolute z instead.
    if (SceneObject* bodyObject = corpoAnimal.get())
        bodyObject->setPosition(bodyObject->position() + engine::Vector3{0, 0, 250});
}

void CharacterMove::ripristinaGravity() {
    // Both calls must precede clearing gioco_palla_UpDown, which they read. The forced one acts
    // only if the first returned early for an assisted jump; otherwise sferaFuoco is already false
    // and it stays silent.
    SferaDiFuocoActionOFF();
    SferaDiFuocoActionOFFForce();
    gioco_palla_UpDown = false;
    if (SceneObject* bodyObject = corpoAnimal.get()) {
        engine::Vector3 p = bodyObject->position();
        p.z = -1;
        bodyObject->setPosition(p);
    }
    jumpCount = 0;
    showSprite(ruotaPlayer, false);
    showSprite(testaPlayerUno, true);
    if (SceneObject* chute = Paracadute.get()) {
        chute->setActive(false);
        isParacadute = false;
    }
    speed = 0;
    AnimazioneWalk(0);
    // The arrows come back only on the sea level; elsewhere the level's own controls take over.
    SceneObject* l = arrow(left_button, "left_button");
    SceneObject* r = arrow(right_button, "right_button");
    if (l && r && zStaticUtils::getSceneName() == "MareLumb1") {
        l->setActive(true);
        r->setActive(true);
    }
}

void CharacterMove::jumpPremutoC() {
    if (jumpCount != 0) return;
    sferaFuoco = true;
    showSprite(testaPlayerUno, false);
    elevator = false;
    engine::Rigidbody2D* body = rb.get();
    // A missing body also takes the jumpVeloce path; only a body with zero gravity scale changes
    // direction.
    if (!body || body->gravityScale != 0) {
        jumpVeloce();
        return;
    }
    if (!isChangeDirection && (cambiaDirezione == 0 || cambiaDirezione == 1)) {
        SferaDiFuocoActionOn();
        // Swaps 0 and 1. isChangeDirection then blocks another swap until it is cleared.
        cambiaDirezione = 1 - cambiaDirezione;
        isChangeDirection = true;
    }
}

void CharacterMove::jumpPremutoCMobile() {
    if (gioco_palla_UpDown) mover().jumpPremutoC();
}

void CharacterMove::jumpVeloce() {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 from = object().localScale();
    SceneObject* wheel = ruotaPlayer.get();
    // Each squash starts from the hero's scale read on entry, not the wheel's, so the last one to
    // run decides the result. At 0.02 s a rate of 26.25 covers 0.525 of the way: 1 towards 1.1
    // gives 1.0525.
    auto squash = [&](engine::Vector3 to, float rate) {
        if (wheel) wheel->setLocalScale(engine::mathf::lerp(from, to, rate * dt));
    };
    if (jumpCount == 0) {
        squash({1.1f, 1.1f, 1}, 26.25f);
        if (SceneObject* particles = headParticelle.get())
            particles->setPosition(particles->position() + engine::Vector3{18.5f, 0, 0});
    }
    if (jumpCount == 1) squash({0.7f, 0.7f, 1}, 26.25f);
    if (!jump) squash({0.9f, 0.9f, 1}, 28.25f);
    jumpCount += 1;
    if (engine::Rigidbody2D* body = rb.get()) body->addForce({0, kBallPush});
    jump = true;
}

// In the air the push adds to the current motion; on the ground the velocity is replaced, which
// also zeroes the sideways speed. jumpVeloceNegativos mirrors this downwards.
void CharacterMove::jumpPositivo() {
    jumpPositivoValue = true;
    jumpNegativoValue = false;
    sferaFuoco = true;
    const float dt = engine::Time::deltaTime();
    if (engine::Rigidbody2D* body = rb.get()) {
        if (isNotInGorund()) body->addForce({0, kAirPush * dt});
        else body->setVelocity({0, kGroundPush * dt});
    }
}

void CharacterMove::jumpVeloceNegativos() {
    jumpNegativoValue = true;
    jumpPositivoValue = false;
    sferaFuoco = true;
    const float dt = engine::Time::deltaTime();
    if (engine::Rigidbody2D* body = rb.get()) {
        if (isNotInGorund()) body->addForce({0, -kAirPush * dt});
        else body->setVelocity({0, -kGroundPush * dt});
    }
}

void CharacterMove::istantiateTurbo() {
    // One turbo at a time: further calls do nothing while isInvicibilityPalletta stays true.
    if (isInvicibilityPalletta) return;
    turbo_palla_sfera_di_fuocoInstance = SceneObject::instantiate(*turbo_palla_sfera_di_fuoco.checked());
    isInvicibilityPalletta = true;
}

// The argument is ignored: each call turns the hero a further 180 degrees about the world z axis,
// so two calls restore the rotation.
void CharacterMove::ruotaPersonaggioUPDOWN(bool) {
    object().rotate({0, 0, 180}, engine::Space::World);
    haRuotato = true;
    ruotaPersonaggio180(true, false);
}

// In the ball game, leaving the view ends the hero through DistruggiPlayer; in other modes it has
// no effect.
void CharacterMove::onBecameInvisible() {
    if (gioco_palla_UpDown) DistruggiPlayer();
}
