// The mover's side of the ball game and of the fireball dive.
#include "destruction/ExplosionThread.h"
#include "engine/camera.h"
#include "engine/character_controller.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/RotateObj.h"
#include "utils/zStaticUtils.h"
#include "world/WaterParameter.h"

using engine::CollisionFlags;
using engine::SceneObject;

namespace {

// Takes the mover into and out of the ball game, where it falls up or down at a constant speed and
// a jump press swaps the two, and starts the fireball dive. up_or_down holds the direction:
// delayStartPalla sets it, jumpPremutoC flips it, isGiocoPallainAzione turns it into vertical
// speed and ripristinaGravitaNormale ends it. Timed effects change ballsSpeed and put it back
// through invoke. Explosions need the catalogues built in start, so an earlier call throws
// MissingReferenceError.
ExplosionThread& ballEffects(const std::shared_ptr<ExplosionThread>& catalogue) {
    if (!catalogue) throw engine::MissingReferenceError("the mover has no explosion catalogue yet");
    return *catalogue;
}

// Capsule after the ball game.
const engine::Vector3 kAfterBallCentre{0, -0.2f, 0};
constexpr float kAfterBallHeight = 2;

}  // namespace

// -------------------------------------------------------------- ball start

void PlayerInput::enableWithDelayStartPalla() { invoke("delayStartPalla", 0.7f); }

// The capsule height is written twice: setUpOrDownPalla leaves 0.6, then
// characterController_enable_Palla puts the ball's own height over it, so that call must come
// later. If the hero already touches floor or ceiling with the ball game on, the jumpPremutoC
// inside can flip the start direction from down to up.
void PlayerInput::delayStartPalla() {
    if (SceneObject* wheel = _ruotaCollider3d.get()) wheel->setActive(true);
    hero().playerChangeGravity();
    setUpOrDownPalla(constant_down);
    characterController_enable_Palla();
    ballEffects(expThread).exp_red_big(object().position(), 0, 0);
}

void PlayerInput::setUpOrDownPalla(int upOrDown) {
    up_or_down = upOrDown;
    settaSpriteGiocoPalla();
}

void PlayerInput::settaSpriteGiocoPalla() {
    controller().height = 0.6f;
    hero().playerChangeGravity();
    if (engine::Camera* cam = engine::Camera::main()) cam->orthographicSize = 20;
    jumpPremutoC();
}

void PlayerInput::characterController_enable_Palla() {
    engine::CharacterController& cc = controller();
    cc.center = CharacterController_palla_height_offset_y;
    cc.height = CharacterController_palla_height_standard;
}

// ---------------------------------------------------- flip and vertical rule

void PlayerInput::jumpPremutoC() {
    // While this is set, followBallContacts does not put the fireball out. Otherwise the surface
    // the ball is just leaving would still count as a touch and end it.
    isDisablePallettaCheck = true;
    invoke("disableCheckPallettaReset", 0.05f);
    CharacterMove& h = hero();
    h.SferaDiFuocoActionOn();
    // A flip needs something to push off.
    if (!isInCollisonSottoOSopra() || !h.getIsGiocoPalla() || jump_palletta_premuto) return;
    // The else matters: with two plain ifs, down would become up and then down again in the same
    // press.
    if (up_or_down == constant_down) up_or_down = constant_up;
    else if (up_or_down == constant_up) up_or_down = constant_down;
    amountToMove.y = 0;
    // Further presses are refused until isGiocoPallainAzione has applied the new direction and
    // cleared this flag.
    jump_palletta_premuto = true;
}

// Besides answering, this sets the wheel's spin: forward on the floor, backward on the ceiling.
// Below is tested first, so a ball squeezed between the two counts as on the floor.
bool PlayerInput::isInCollisonSottoOSopra() {
    const CollisionFlags f = flags();
    RotateObj* spin = nullptr;
    if (SceneObject* wheel = _ruotaCollider3d.get()) spin = wheel->getComponent<RotateObj>();
    if (engine::any(f & CollisionFlags::Below)) {
        if (spin) spin->speed = ruota_speed_normal;
        return true;
    }
    if (engine::any(f & CollisionFlags::Above)) {
        if (spin) spin->speed = -ruota_speed_normal;
        return true;
    }
    return false;
}

// The speed is set afresh, not added to, so the ball does not accelerate as it falls. Without the
// wheel nothing changes, and a pending flip stays pending.
void PlayerInput::isGiocoPallainAzione() {
    if (!_ruotaCollider3d) return;
    if (up_or_down == constant_up) amountToMove.y = graviti_force_Up_Down;
    else if (up_or_down == constant_down) amountToMove.y = -graviti_force_Up_Down;
    jump_palletta_premuto = false;
}

// ---------------------------------------------------------------- ball end

// The walking capsule and the walking hero again, at rest on the ground.
CharacterMove& PlayerInput::backOnFoot() {
    engine::CharacterController& cc = controller();
    cc.height = kAfterBallHeight;
    cc.center = kAfterBallCentre;
    CharacterMove& h = hero();
    h.ripristinaGravity();
    // With the count at 0, jumpForce accepts a jump at once.
    h.jumpCount = 0;
    h.speed = 0;
    zStaticUtils::playAnimation(h.animatorWalk, "idle_lumb");
    if (SceneObject* wheel = _ruotaCollider3d.get()) wheel->setActive(false);
    return h;
}

void PlayerInput::ripristinaGravitaNormale(float) {
    // With any other value stepInAir keeps using the ball's vertical rule, and ordinary gravity
    // would not return.
    up_or_down = constant_normal_gravity;
    horizontal = 0;
    WaterParameter::GetInstance()->settaCameraDistance16Water();
    CharacterMove& h = backOnFoot();
    isEnableVolatile = false;
    h.AnimazioneWalk(isRunnerGame ? static_cast<float>(h.speedMax) : 0.0f);
}

// Unlike the one-argument form, this leaves the camera distance alone, stops the sideways target
// only when noCamera is true, and asks for the full-speed walk in runner and other levels alike.
void PlayerInput::ripristinaGravitaNormale(float, bool noCamera) {
    isEnableVolatile = false;
    up_or_down = constant_normal_gravity;
    if (noCamera) horizontal = 0;
    CharacterMove& h = backOnFoot();
    h.AnimazioneWalk(static_cast<float>(h.speedMax));
}

// ------------------------------------------------------- timed ball effects

void PlayerInput::g_palla_speedTurboPalla(float secondDelay, float speedPalla) {
    invoke("endTurbo", secondDelay);
    ballsSpeed = speedPalla;
    // horizontalSpeed reads ballsSpeed only while this is set; otherwise the ball's start value is
    // 30.
    isInTurbo = true;
}

void PlayerInput::endTurbo() {
    ballsSpeed = speedOrigin;
    isInTurbo = false;
}

void PlayerInput::g_palla_pallaInfuocataSecond(float secondDelay, float speedPalla) {
    CharacterMove& h = hero();
    if (!h.sferaFuoco) h.SferaDiFuocoActionOn();
    invoke("endPallaInfuocataActive", secondDelay);
    ballsSpeed = speedPalla;
    isPallaInfuocataActive = true;
}

void PlayerInput::endPallaInfuocataActive() {
    hero().SferaDiFuocoActionOFF();
    ballsSpeed = speedOrigin;
    isPallaInfuocataActive = false;
}

void PlayerInput::istanziaBarrier(bool isDestroy) {
    const engine::Vector3 at = hero().object().position();
    if (!isDestroy) {
        if (SceneObject* shape = zStaticUtils::getBarrierGreenGravity()) barrier = SceneObject::instantiate(*shape);
        ballEffects(threadExp).exp_yellow_big({at.x, at.y, 0}, 1, 0);
        return;
    }
    ballEffects(threadExp).exp_yellow_big({at.x, at.y, 0}, 1, 0);
    // The handle may be empty if no barrier was made; the explosion above still plays.
    if (SceneObject* b = barrier.get()) {
        b->setActive(false);
        SceneObject::destroy(b);
    }
    barrier.reset();
}

void PlayerInput::onBecameInvisible() {
    CharacterMove& h = hero();
    if (h.getIsGiocoPalla()) h.DistruggiPlayer();
}

// ------------------------------------------------------------ fireball dive

void PlayerInput::sferaActionOnTasto() {
    CharacterMove& h = hero();
    // The dive needs jumpCount at exactly 1: after one jump, after the ledge timer has run out, or
    // after a bounce off an enemy. The crate bounce leaves 2, so no dive can follow it.
    if (h.jumpCount != 1 || isEnableVolatile || h.nojumpForSecond) return;
    h.jump = true;
    // stepOnFoot copies this over the vertical speed, so the dive starts at -85 however fast the
    // hero was rising.
    JForce = -85;
    h.SferaDiFuocoActionOn();
}

// The same downward launch as the dive, but without its conditions and without lighting the
// fireball.
void PlayerInput::addForceDown() {
    hero().jump = true;
    JForce = -85;
}
