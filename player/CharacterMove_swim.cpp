// Swimming: the swim flag and animations, leaving the water, the water
// surface's throw and the splashes.
#include <cmath>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/CollisionWatherUP.h"

using engine::SceneObject;

namespace {

// Gives null both for a missing object and for one without a particle system, so callers need a
// single test.
engine::ParticleSystem* swimBubblesOf(const engine::Ref<SceneObject>& bubbles) {
    SceneObject* o = bubbles.get();
    return o ? o->getComponent<engine::ParticleSystem>() : nullptr;
}

void swimShow(const engine::Ref<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.get()) obj->setActive(shown);
}

// Entry `index` of the crumbling-terrain effects; none, with an error in the
// log, when the content lacks it, so that the water sequence goes on.
SceneObject* swimSplashTemplate(std::size_t index) {
    // Covers a missing list, a short one and an empty entry alike: with two entries, index 2 gives
    // null and one error in the log.
    const zStaticUtils::TemplateList list = zStaticUtils::getInstance_CrashTerrain();
    SceneObject* t = list && list->size() > index ? (*list)[index].get() : nullptr;
    if (!t)
        engine::Log::error("CharacterMove: the crumbling-terrain effects \"Crashterrain\" have no entry " +
                           std::to_string(index) + " for the water splashes");
    return t;
}

}  // namespace

void CharacterMove::settaAnimazioneNuotata(bool nonStoppareSubito) {
    if (!animatorBraccia) return;
    // A timer left from an earlier burst would otherwise end this one too soon.
    cancelInvoke("ripristinaSpeed");
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione, animatorWalk, 2);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 2);
    // Normally the double speed lasts half a second, until ripristinaSpeed() sets it back to 1.
    // With nonStoppareSubito set, no timer is started here and the speed stays at 2.
    if (!nonStoppareSubito) invoke("ripristinaSpeed", 0.5f);
}

void CharacterMove::ripristinaSpeed() {
    // The hero may have left the water while the timer ran, and leaving does not cancel it.
    // Without the isNuota test the swim animation would replace the jump one.
    if (!animatorBraccia || !isNuota) return;
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione, animatorWalk, 1);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 1);
}

void CharacterMove::setIsNuotaBraciaFinishAnimation() {
    // Restarts only the arms at normal speed; the body's swim animation is left alone.
    if (isNuota && animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 1);
}

engine::SceneObject* CharacterMove::getDirectionWater() const { return directionWater.get(); }

// ------------------------------------------------------------ swim flag

void CharacterMove::setIsNuota(bool isNuotaSet) {
    deattivaAllLaser();
    if (BollePlayer) {
        settaAnimazioneNuotata(false);
        if (engine::ParticleSystem* bubbles = swimBubblesOf(BollePlayer)) bubbles->play();
    }
    // Written after the burst is started. ripristinaSpeed() reads the flag when its timer fires,
    // half a second later, and so sees the new value.
    isNuota = isNuotaSet;
}

void CharacterMove::setNuota3d() {
    isNuota = true;
    // Stops the hero's own speed, and both swim animations start at rate 1 with no burst.
    speed = 0;
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione, animatorWalk, 1);
    if (animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 1);
}

// Tells the caller whether the hero is swimming, and if so also resets his speed and animations
// through setNuota3d().
bool CharacterMove::nuotaFuretto() {
    if (!isNuota) return false;
    setNuota3d();
    return true;
}

void CharacterMove::speedUnderTheWater() {
    if (!animatorBraccia || !isNuota) return;
    if (animatorWalk) zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione, animatorWalk, 3);
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::nuota_animazione_braccia, animatorBraccia, 3);
    // Each new stroke restarts the half second: strokes at 0 and 0.3 seconds bring the normal
    // speed back at 0.8, not at 0.5.
    cancelInvoke("ripristinaSpeed");
    invoke("ripristinaSpeed", 0.5f);
}

void CharacterMove::azionaNoJumpForSecond() {
    nojumpForSecond = true;
    // Restarts the wait, so the block lasts 0.55 seconds from the latest call.
    cancelInvoke("ripirsitinaJump");
    invoke("ripirsitinaJump", 0.55f);
}

// --------------------------------------------------------- out of water

void CharacterMove::ripristinaFuoriDallaNuotata() {
    if (engine::ParticleSystem* bubbles = swimBubblesOf(BollePlayer)) bubbles->stop();
    swimShow(object_animation_Fire, false);
    if (engine::Animator* armsAnim = animatorBraccia.get()) armsAnim->speed = 1;
    ripristinaDalNuoto();
    if (animatorWalk)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::jump_name_animation, animatorWalk, 1);
    invoke("ripristinaCountJumpTo1", 0.1f);
    isNuota = false;
}

void CharacterMove::ripristinaDalNuoto() {
    // With the shield up the bare arms must stay hidden; shieldOff() shows them again when the
    // pose ends.
    if (!isInShield)
        if (SceneObject* armsObject = bracciaAnimazione.get()) {
            armsObject->setActive(true);
            zStaticUtils::playAnimation(armsObject->getComponent<engine::Animator>(), z_nomi::animazione_braccia_jump);
        }
    swimShow(sferaVolante, false);
    // Clears any tilt left from swimming and keeps only the facing, a half turn about y when
    // haRuotato is set.
    object().setEulerAngles({0, haRuotato ? 180.0f : 0.0f, 0});
    swimShow(foderaSword, true);
    swimShow(object_swordAnimator, true);
    zStaticUtils::getWithFindTag(z_nomi::porta_spada, true);
}

// Straight up: the force's x used to be the hero's x position, which pushed
// him sideways the farther he was from the origin.
void CharacterMove::watherUP() {
    jumpCount = 0;
    jump = false;
    rb.checked()->addForce({0, 550});
}

// ------------------------------------------------------------- splashes

void CharacterMove::generaSpruzzi(SceneObject* tipoDiSpruzzo) {
    // Accepts the null that swimSplashTemplate() returns after logging, so a missing effect just
    // gives no splash.
    if (!tipoDiSpruzzo) return;
    const engine::Vector3 p = object().position();
    // One splash below the hero and two lower at his sides: at (10, 5) they appear at (10, 4),
    // (12, 3) and (8, 3), all at z 0.
    for (const engine::Vector3 at : {engine::Vector3{p.x, p.y - 1, 0}, engine::Vector3{p.x + 2, p.y - 2, 0},
                                     engine::Vector3{p.x - 2, p.y - 2, 0}})
        SceneObject::instantiate(*tipoDiSpruzzo)->setPosition(at);
}

void CharacterMove::schizziDiAcqua(float, float, float) {
    generaSpruzzi(swimSplashTemplate(nomeQuadro == "secondo livello" ? 1 : 2));
}

void CharacterMove::schizzi() {
    // From 0 the counter takes eight values, up to 3.5, before it wraps. Splashes come at 0 and 3,
    // placed 6.5 and 9.5 to the left of the hero. Steps of 0.5 are exact in a float, so the
    // equality tests hold; a step such as 0.1 would break them.
    if (std::fmod(counterSchzzi, 3.0f) == 0)
        if (SceneObject* splash = swimSplashTemplate(1)) {
            const engine::Vector3 p = object().position();
            SceneObject::instantiate(*splash)->setPosition({p.x - 6.5f - counterSchzzi, p.y - 5, p.z});
        }
    counterSchzzi += 0.5f;
    if (counterSchzzi == 4) counterSchzzi = 0;
}

CollisionWatherUP* CharacterMove::getWaterUpScript() const { return waterUpObject.get(); }
