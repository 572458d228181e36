// Ball and fireball mode: the fireball's start, repeat and end, and the
// parts of the ball game the controls use.
#include "destruction/ExplosionThread.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

namespace {

ExplosionThread& effects(const std::shared_ptr<ExplosionThread>& catalogue) {
    if (!catalogue) throw engine::MissingReferenceError("the hero has no explosion catalogue yet");
    return *catalogue;
}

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
        mover().addForceDown();
        isSferaDifuocoInAzione_XTASTO = true;
        cancelInvoke("cancelSferaDiFuocoInazione_XTASTO");
        invoke("cancelSferaDiFuocoInazione_XTASTO", 0.3f);
        return;
    }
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

void CharacterMove::fireActionOn() {
    const engine::Ref<SceneObject>& fireball = gioco_palla_UpDown ? sfera_di_fuoco : sfera_di_fuoco_normal;
    firesSfera = SceneObject::instantiate(*fireball.checked());
}

void CharacterMove::sferaFuocoAltoBasso() {
    if (jump && jumpCount == 1) SferaDiFuocoActionOn();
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
        if (gioco_palla_UpDown) effects(expTrhead).exp_red_big(at, 1.5f, 0);
        else if (firesSfera) effects(expTrhead).exp_SFERA(at, 1.5f, -1.5f);
    }
    destroyFireball(firesSfera);
    sferaFuoco = false;
}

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

void CharacterMove::SferaDiFuocoActionOFF_Acqua() {
    destroyFireball(firesSfera);
    sferaFuoco = false;
}

// --------------------------------------------------------------- ball game

// Still to come: the rigid-body ball pushes of the jump command.
void CharacterMove::jumpPremutoC() {}

void CharacterMove::jumpPremutoCMobile() {
    if (gioco_palla_UpDown) mover().jumpPremutoC();
}

void CharacterMove::onBecameInvisible() {
    if (gioco_palla_UpDown) DistruggiPlayer();
}
