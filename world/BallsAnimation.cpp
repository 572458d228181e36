/*
 * Drives a drum that throws the hero and can also fire copies of a template object. At start it
 * picks an animation name from value and, given a template and a positive interval, begins a loop
 * in which repeatSequence and sparaBalls schedule each other. A hero's contact plays the sound and
 * animation, then launchHero throws him towards the axis object or straight up. Each throw clears
 * isCollisionDisable, which despite its name must be true for a contact to throw, and
 * enableCollision sets it again soon after.
 */
#include "world/BallsAnimation.h"

#include "engine/animator.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/AnimatorBaseController.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"
#include "world/HeroPush.h"

namespace {
constexpr float kDrumSoundLock = 0.1f;
constexpr float kDrumContactLock = 0.02f;
constexpr float kDrumStraightJumpSpeed = 4;
constexpr int kDrumStraightJumpState = 3;  // the hero's jump acts only for 3
}  // namespace

// Chooses the state played on a contact. The comparisons are exact: 1.5 gives
// anim_size_x_1_05_one, while an unlisted size such as 1 or 0.3 falls through to anim_size_x_5.
std::string BallsAnimation::getAnimazioneName(float v) {
    if (v == 0.25f) return anim_size_x_025_one;
    if (v == 0.5f) return anim_size_x_05_one;
    if (v == 0.8f) return anim_size_x_08_one;
    if (v == 1.5f) return anim_size_x_1_05_one;
    if (v == 2) return anim_size_x_2_one;
    if (v == 3) return anim_size_x_3_one;
    if (v == 4) return anim_size_x_4_one;
    if (v == 5) return anim_size_x_5_one;
    if (v == 6) return anim_size_x_6_one;
    return anim_size_x_5;
}

// 0.8 and 2 have no looping state of their own and leave the name as it is.
void BallsAnimation::setanimazioneLoop(float v) {
    if (v == 0.25f) nome_animToPlay = anim_size_x_025;
    else if (v == 0.5f) nome_animToPlay = anim_size_x_05;
    else if (v == 1.5f) nome_animToPlay = anim_size_x_1_05;
    else if (v == 3) nome_animToPlay = anim_size_x_3;
    else if (v == 4) nome_animToPlay = anim_size_x_4;
    else if (v == 5) nome_animToPlay = anim_size_x_5;
    else if (v == 6) nome_animToPlay = anim_size_x_6;
}

// Sizes outside 2 to 6 keep the name already stored, so one set in the scene survives.
void BallsAnimation::setanimazioneNoLoop(int v) {
    switch (v) {
    case 2: nome_animToPlay = anim_size_x_2_one; break;
    case 3: nome_animToPlay = anim_size_x_3_one; break;
    case 4: nome_animToPlay = anim_size_x_4_one; break;
    case 5: nome_animToPlay = anim_size_x_5_one; break;
    case 6: nome_animToPlay = anim_size_x_6_one; break;
    default: break;
    }
}

void BallsAnimation::start() {
    zStaticUtils::preloadSoundRuntime(kDrumSound, this);
    if (engine::SceneObject* extern_ = externAnimator.get()) eternAnimatorGeneratore = extern_->getComponent<engine::Animator>();
    if (engine::SceneObject* axis = target_Asse.get())
        normalizeDirection_Asse = (axis->position() - object().position()).normalized();
    player = zStaticUtils::getPlayer();
    // An animator assigned in the scene skips this block and so keeps its own playback speed until
    // a throw or enableCollision changes it.
    if (!animator) {
        animator = getComponent<engine::Animator>();
        if (engine::Animator* own = animator.get()) own->speed = speed;
    }
    if (isLoop) {
        setanimazioneLoop(static_cast<float>(value));
        if (animator) zStaticUtils::startAnimazioneInModoCorrettPlayFixed(nome_animToPlay, animator);
    } else {
        // Only stores the name; the state is played later, by a shot, startAnimationBall or
        // enableCollision.
        setanimazioneNoLoop(value);
    }
    if (instaceObject && timeRepeat > 0) repeatSequence();
}

// ------------------------------------------------------------------ shooting

void BallsAnimation::repeatSequence() {
    // Both conditions are tested on each turn, so clearing the template or the interval ends the
    // firing.
    if (timeRepeat > 0 && instaceObject) invoke("sparaBalls", timeRepeat);
}

void BallsAnimation::sparaBalls() {
    engine::SceneObject* ball = instaceObject.get();
    engine::SceneObject* marker = positionInstanceObject.get();
    // Returning here schedules no further turn, so the firing stops until repeatSequence is called
    // again.
    if (!ball || !marker) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*ball);
    copy->setPosition(marker->position());
    zStaticUtils::playAnimation(animator, nome_animToPlay);
    // Past the end of the list one shot keeps the template's own values and
    // the count starts again; it then grows below, so entry 0 serves only the
    // first shot.
    if (countRepeatInvocation >= static_cast<int>(listaTimeExplosion.size())) {
        // With three entries the shots use entry 0, 1, 2, the template's values, then 1, 2, the
        // template's values, and so on.
        countRepeatInvocation = 0;
    } else if (!listaTimeExplosion.empty()) {
        auto* shot = copy->getComponent<CollisioneMissile>();
        // This check and the next one throw before the following turn is scheduled, when the copy
        // is already in the scene.
        if (!shot) throw engine::MissingReferenceError(describe() + ": the fired ball has no CollisioneMissile");
        const auto i = static_cast<std::size_t>(countRepeatInvocation);
        if (i >= listSpeed.size())
            throw std::out_of_range(describe() + ": listSpeed is shorter than listaTimeExplosion");
        shot->timeAutodestroy = static_cast<float>(listaTimeExplosion[i]);
        shot->speed = listSpeed[i];
    }
    // repeatSequence waits timeRepeat once more before it fires, so shots are two intervals apart:
    // with timeRepeat 1.5 they come at about 1.5, 4.5 and 7.5 seconds.
    invoke("repeatSequence", timeRepeat);
    if (!nameExternAnimation.empty() && eternAnimatorGeneratore)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixed(nameExternAnimation, eternAnimatorGeneratore);
    countRepeatInvocation += 1;
}

void BallsAnimation::instaceObjectFunction() {
    // Later shots are cloned from this new copy, as it takes the place of the template reference.
    if (engine::SceneObject* ball = instaceObject.get()) instaceObject = engine::SceneObject::instantiate(*ball);
}

void BallsAnimation::startAnimationBall() { zStaticUtils::playAnimation(animator, nome_animToPlay); }

// ------------------------------------------------------------------ contacts

void BallsAnimation::suonoEAnimazione(engine::Collider& shape) {
    // The flag stays set until the reset scheduled below, so several player shapes entering within
    // 0.1 s sound the drum once.
    if (isSuonoEAnimazione || !shape.compareTag("Player") || !animator) return;
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(nameExternAnimation, animator, 1);
    zStaticUtils::playSfxWithCheck(kDrumSound);
    isSuonoEAnimazione = true;
    cancelInvoke("isSuonoEAnimazioneReset");
    invoke("isSuonoEAnimazioneReset", kDrumSoundLock);
}

void BallsAnimation::onTriggerEnter(engine::Collider& other) {
    // Comes before the throw's own test, so the sound can play even when no throw follows.
    suonoEAnimazione(other);
    const bool hero = other.compareTag("Player");
    // The counts of an assisted jump are set on each hero contact, whether or not he is thrown.
    if (hero && player && player->jj_isJumpAssisted) {
        player->jumpCount = 1;
        player->jj_jumpAssistedSubCount = 1;
    }
    // A pistol shot only makes the drum react and never reaches the launch.
    if (other.compareTag("bullet_pistol_one")) {
        zStaticUtils::playAnimation(animator, getAnimazioneName(sizeOnTouch));
        return;
    }
    // For kDrumContactLock after a throw the flag is false, so another of the hero's shapes
    // entering then does not throw him twice.
    if (!hero || !isCollisionDisable) return;
    zStaticUtils::playAnimation(animator, getAnimazioneName(sizeOnTouch));
    startAnimazioneOgettoAssociato();
    if (rotatePlayer && player) player->ruotaAPersonaggio();
    launchHero();
    if (player && player->jj_isJumpAssisted) player->jumpCount = 1;
}

void BallsAnimation::launchHero() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    // The axis object decides the kind of throw: with one, an impulse by the angle to it, scaled
    // by forzaIn_x and forzaIn_y; without one, a super jump and an upward push, both using
    // potenza.
    if (target_Asse) {
        hero->jumpAnimation_Only();
        hero->jump = true;
        hero->jumpCount = 1;
        // Read before SferaDiFuocoActionOFF is called, so it reflects the hero's state at contact.
        // With forzaIn_x 10 and forza_super_fire 1.5 the impulse receives 15.
        const float boost = hero->sferaFuoco ? forza_super_fire : 1;
        hero->mover().impulseByAngle(target_Asse, forzaIn_x * boost, forzaIn_y * boost);
        hero->SferaDiFuocoActionOFF();
        zStaticUtils::playAnimation(animator, getAnimazioneName(sizeOnTouch));
        if (engine::Animator* a = animator.get()) a->speed = speed;
        disableCollisionFor1Millisecond();
        return;
    }
    hero->superJump(kDrumStraightJumpState, potenza);
    heropush::push(*hero, {0, potenza}, false);
    // The drum stays at this speed after the throw unless timeRepeat is positive, in which case
    // enableCollision sets it to 1.
    if (engine::Animator* a = animator.get()) a->speed = kDrumStraightJumpSpeed;
    zStaticUtils::playAnimation(animator, anim_size_x_2_one);
    disableCollisionFor1Millisecond();
    // Written after superJump and the push, so these values stand whatever those calls leave
    // behind.
    hero->jump = true;
    hero->jumpCount = 1;
}

void BallsAnimation::startAnimazioneOgettoAssociato() {
    if (engine::SceneObject* o = gameobject_con_animazione_associato.get())
        if (auto* controller = o->getComponent<AnimatorBaseController>()) controller->startAnimazione();
}

void BallsAnimation::disableCollisionFor1Millisecond() {
    // The lock lasts 0.02 s, not the one millisecond of the method's name.
    isCollisionDisable = false;
    invoke("enableCollision", kDrumContactLock);
}

void BallsAnimation::enableCollision() {
    isCollisionDisable = true;
    // A drum with an interval goes back to its stored animation as soon as the lock ends; the
    // others let the contact animation run on.
    if (timeRepeat > 0) {
        if (engine::Animator* a = animator.get()) a->speed = 1;
        zStaticUtils::playAnimation(animator, nome_animToPlay);
    }
}

ENGINE_REGISTER_COMPONENT(BallsAnimation, r) {
    r.field("forzaIn_x", &BallsAnimation::forzaIn_x);
    r.field("forzaIn_y", &BallsAnimation::forzaIn_y);
    r.field("forza_super_fire", &BallsAnimation::forza_super_fire);
    r.field("rotatePlayer", &BallsAnimation::rotatePlayer);
    r.field("potenzaMinima", &BallsAnimation::potenzaMinima);
    r.field("zeroForceImpact", &BallsAnimation::zeroForceImpact);
    r.field("speed", &BallsAnimation::speed);
    r.field("gameobject_con_animazione_associato", &BallsAnimation::gameobject_con_animazione_associato);
    r.field("nameExternAnimation", &BallsAnimation::nameExternAnimation);
    r.field("externAnimator", &BallsAnimation::externAnimator);
    r.field("target_Asse", &BallsAnimation::target_Asse);
    r.field("sizeOnTouch", &BallsAnimation::sizeOnTouch);
    r.field("listaTimeExplosion", &BallsAnimation::listaTimeExplosion);
    r.field("listSpeed", &BallsAnimation::listSpeed);
    r.field("isEsplosioneDiretta", &BallsAnimation::isEsplosioneDiretta);
    r.field("value", &BallsAnimation::value);
    r.field("instaceObject", &BallsAnimation::instaceObject);
    r.field("positionInstanceObject", &BallsAnimation::positionInstanceObject);
    r.field("timeRepeat", &BallsAnimation::timeRepeat);
    r.field("animator", &BallsAnimation::animator);
    r.field("isLoop", &BallsAnimation::isLoop);
    r.field("potenza", &BallsAnimation::potenza);
    r.field("nome_animToPlay", &BallsAnimation::nome_animToPlay);
    r.field("isCollisionDisable", &BallsAnimation::isCollisionDisable);
    r.field("countRepeatInvocation", &BallsAnimation::countRepeatInvocation);
    r.method("startAnimationBall", &BallsAnimation::startAnimationBall);
    r.method("inSaltoSalto", &BallsAnimation::inSaltoSalto);
    r.method("instaceObjectFunction", &BallsAnimation::instaceObjectFunction);
    r.method("esplosioneDiretta", &BallsAnimation::esplosioneDiretta);
    // This method and the next three are reached through invoke by name, so these strings must
    // match the ones used there.
    r.method("repeatSequence", &BallsAnimation::repeatSequence);
    r.method("sparaBalls", &BallsAnimation::sparaBalls);
    r.method("enableCollision", &BallsAnimation::enableCollision);
    r.method("isSuonoEAnimazioneReset", &BallsAnimation::isSuonoEAnimazioneReset);
}
