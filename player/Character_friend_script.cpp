/*
 * Runs the friend's frame and physics step and holds its gears, turns, camera zoom, slow motion,
 * weapon pulses and death. start() caches the references and builds the touch areas and pulses
 * that later calls dereference, so it has to come first. While the friend is steered, update()
 * turns touches and keys into state such as speed, jumpCount, superJumpCamera and cambiaDirezione.
 * fixedUpdate() then writes speed into the body, steered or not. The jump and touch methods work
 * on the same fields, and a landing through resetJumpGravity() clears the jump state and starts
 * the zoom back.
 */
#include "player/Character_friend_script.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/FunctionJumpOneShot.h"
#include "utils/zStaticUtils.h"

using engine::Input;
using engine::SceneObject;

namespace {

// The friend's own slow motion is milder than the hero's.
constexpr float kSlowTimeScale = 0.64f;

// Builds a pulse on target and calls onStart() last, so the limits and speeds are already in place
// when it runs. Left-out arguments give no delay and a zero second-phase constant.
std::shared_ptr<FunctionJumpOneShot> makePulse(SceneObject* target, float scaleMax, float speedSlow, float dealy = 0,
                                               float fase2 = 0) {
    auto pulse = std::make_shared<FunctionJumpOneShot>(target);
    pulse->scale_MIN = 0;
    pulse->scale_MAX = scaleMax;
    pulse->speedSlow = speedSlow;
    pulse->dealy = dealy;
    pulse->costanteRimpiciolimentoFase2 = fase2;
    pulse->onStart();
    return pulse;
}

// A name that finds no object, or an object without a sprite, is skipped silently, so death still
// completes in scenes that lack one of the parts.
void hideSpriteOf(const char* name) {
    SceneObject* o = SceneObject::find(name);
    if (!o) return;
    if (auto* sprite = o->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
}

}  // namespace

// ---------------------------------------------------------------- start-up

void Character_friend_script::start() {
    setUpTouchRange();
    player = zStaticUtils::getPlayer();
    rb = getComponent<engine::Rigidbody2D>();
    engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main()).checked();
    // The camera's starting size is the low end of the zoom counter and the high end lies 10 above
    // it: a size of 8 gives a range of 8 to 18.
    zoomTarget = zoomTargetMin = camera.orthographicSize;
    zoomTargetMax = camera.orthographicSize + 10;
    // Records only that a groundCheck child exists; no contact is tested here.
    isGroundedDown = object().findChild("groundCheck") != nullptr;
    // The friend starts as airborne. Until resetJumpGravity() clears this, a call to Jump()
    // becomes a dive instead of a jump.
    jump = true;
    spriteRenderPistolOff();
}

// Looks up the four weapon objects by tag and makes a fresh pulse for each, replacing earlier
// ones. The fire and rotate methods dereference these pulses without a check, so this must run
// before them; start() sees to that.
void Character_friend_script::spriteRenderPistolOff() {
    pistol1 = zStaticUtils::firstWithTag("pistol1");
    pistol2 = zStaticUtils::firstWithTag("pistol2");
    pistolrotate = zStaticUtils::firstWithTag("pistolrotate");
    arm = zStaticUtils::firstWithTag("arm");
    pistol1Scale = makePulse(pistol1.get(), 1.3f, 32);
    pistol2Scale = makePulse(pistol2.get(), 1.6f, 32);
    pistol3RotateScale = makePulse(pistolrotate.get(), 2.05f, 1502, 3, 0.35f);
    armScale = makePulse(arm.get(), 1.6f, 1502, 3, 0.38f);
}

void Character_friend_script::levelUnoPreload() { engine::Resources::loadAll<engine::Sprite>("sprites/testasprites"); }

// ---------------------------------------------------------------- physics step

void Character_friend_script::fixedUpdate() {
    // Fetched again each step, before outOfScreen(), because gravityOff() reads rb to choose which
    // screen edges count.
    rb = getComponent<engine::Rigidbody2D>();
    outOfScreen();
    engine::Rigidbody2D& body = *rb.checked();
    // Only the horizontal part is overwritten. Keeping the body's own vertical velocity lets
    // gravity and the jump forces work, while a sideways push lasts no longer than the next step.
    body.setVelocity({speed, body.velocity().y});
}

// Shows the restart panel once the friend leaves the view; it does not destroy him. The lower edge
// is taken as -top, which matches a camera centred on y = 0: with top at 8, falling below -8
// counts as out. Rising above 8 counts only in zero gravity, since otherwise gravity brings the
// body back.
void Character_friend_script::outOfScreen() {
    engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main()).checked();
    const float top = camera.viewportToWorldPoint({1, 1, 0}).y;
    const float y = object().position().y;
    const bool out = gravityOff() ? (y > top || y < -top) : y < -top;
    if (out) restartGamePanel.checked()->setActive(true);
}

// ---------------------------------------------------------------- frame

bool Character_friend_script::isSteered() const {
    const CharacterMove* hero = player.get();
    return hero && !hero->enablePlayerMove;
}

// Handles one steered frame: touches first, then charging, zoom, keys and drift. isSteered() has
// already shown that player is set, so the code below uses it directly.
void Character_friend_script::update() {
    if (!isSteered()) return;
    if (Input::getKeyUp("m")) {
        player->enableMove();
        // Leaving here keeps the frame that hands control back from also acting on other keys or
        // touches.
        return;
    }
    InterceptGestureSwipe();

    // The held button and the held space key each charge: holding both fills twice as fast.
    if (pressed && jumpCount == 0) charge();
    // Must come before the charge below, so a new press starts from zero and its first frame adds
    // just one delta time. Charging needs jumpCount 0, so nothing builds up between a jump and the
    // landing.
    if (Input::getKeyDown("space")) _timeHeld = 0;
    if (Input::getKey("space") && jumpCount == 0) charge();

    // Share of the remaining gap closed in a frame: 0.02 s at zoomSpeed 5 gives 0.1, which moves a
    // size of 8 to 8.4 on its way to 12.
    const float step = engine::Time::deltaTime() * zoomSpeed;
    // zoomTarget serves as a frame counter, not as the size the camera moves to. In steps of 0.5
    // it takes 20 frames to cross its range of 10, and the lerp runs only during those frames. The
    // test is for equality, so the step must divide the range exactly or the counter would run
    // past its end.
    if (superJumpCamera == 1 && zoomTarget != zoomTargetMax) {
        zoomTarget += 0.5f;
        engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main()).checked();
        camera.orthographicSize = engine::mathf::lerp(camera.orthographicSize, 12.0f, step);
    } else if (superJumpCamera == 2 && zoomTarget != zoomTargetMin) {
        // Counts back down from wherever the zoom out stopped, so a short jump also gets a short
        // return.
        zoomTarget -= 0.5f;
        engine::Camera& camera = *engine::Ref<engine::Camera>(engine::Camera::main()).checked();
        camera.orthographicSize = engine::mathf::lerp(camera.orthographicSize, 8.0f, step);
    }

    if (Input::getKeyDown("x")) accellerate();
    if (Input::getKeyDown("z")) decelerate();
    if (Input::getKeyDown("c")) jumpPremutoC();
    if (Input::getKeyDown("n")) playerChangeGravity();
    if (Input::getKeyDown("q")) {
        // This speed is not a gear, so x and z leave it unchanged; a turn or a character change
        // sets it back to 0.
        speed = 1100;
        playerChangeGravity();
    }
    if (Input::getKeyUp("p")) actviePanelOnPause();
    if (Input::getKeyUp("u")) ChangeFireOnClicl();
    if (Input::getKeyUp("a")) slowMotionEffect();

    // Runs after the keys, so a drift reversed by c or begun by n takes effect in the same frame.
    // The push is renewed every steered frame while gravity is off.
    if (gravityOff()) {
        if (cambiaDirezione == 0) jumpPositivo();
        else if (cambiaDirezione == 1) jumpVeloceNegativos();
    }
}

// ---------------------------------------------------------------- gears and turning

void Character_friend_script::accellerate() {
    // Any speed off the gear ladder (the default 4, 6, 1100) stays.
    if (speed == 0) speed = 3;
    else if (speed == 3) speed = 10;
    else if (speed == -3) speed = 0;
    else if (speed == -10) speed = -3;
    // Set even when the speed was off the ladder or already at the top gear.
    lastPressed = 0;
}

// Mirror of accellerate(), one gear down per call: from 10 the speed goes 3, 0, -3, -10 and then
// stays at -10.
void Character_friend_script::decelerate() {
    if (speed == 0) speed = -3;
    else if (speed == -3) speed = -10;
    else if (speed == 3) speed = 0;
    else if (speed == 10) speed = 3;
    lastPressed = 1;
}

void Character_friend_script::ruotaPersonaggio180(bool on180) {
    // Stops the friend even when he already faces the requested way, so a swipe in the running
    // direction acts as a brake.
    speed = 0;
    // Equality means he faces the other way. Facing right (haRuotato false) and asked for left
    // (on180 false), he turns and haRuotato becomes true; asked for left again, the values differ
    // and nothing rotates.
    if (on180 == haRuotato) {
        // on180 true asks to face right; both turns are the same half turn.
        object().rotate({0, -180, 0});
        // Must change together with the rotation, since this flag is the only record of the facing
        // that the next call compares with.
        haRuotato = !on180;
    }
}

// ---------------------------------------------------------------- camera, pause, slow motion

void Character_friend_script::onSuperJump() { superJumpCamera = 1; }

// Starts the zoom back in update(). resetJumpGravity() and sgonfia() set the same value when the
// friend was airborne.
void Character_friend_script::onEndSuperJump() { superJumpCamera = 2; }

void Character_friend_script::actviePanelOnPause() {
    engine::Time::setTimeScale(0);
    onPausePanel.checked()->setActive(true);
}

void Character_friend_script::onResume() {
    engine::Time::setTimeScale(1);
    onPausePanel.checked()->setActive(false);
}

// Each call flips between 0.64 and normal speed. The time scale is global, so everything that runs
// on scaled time slows with the friend.
void Character_friend_script::slowMotionEffect() {
    slowOn = !slowOn;
    engine::Time::setTimeScale(slowOn ? kSlowTimeScale : 1.0f);
}

void Character_friend_script::enableDisableMotionBlur(bool enable) {
    engine::Camera* camera = engine::Camera::main();
    // A scene without a main camera is accepted here, unlike in the zoom code, which requires one.
    if (!camera) return;
    for (engine::ImageEffect* effect : camera->object().getComponents<engine::ImageEffect>())
        if (effect->effect == "motionBlur") effect->setEnabled(enable);
}

void Character_friend_script::esplosioneRallenty() {}

// ---------------------------------------------------------------- buttons and weapon poses

void Character_friend_script::changeFireBTN(bool isUp) {
    // The button belongs to the hero, so player must be set. Pressing shrinks it to 0.8 and
    // releasing restores full size.
    zStaticUtils::autoScaleButton(player.checked()->btn_change_fire, isUp ? 1.0f : 0.8f);
}

void Character_friend_script::changeBarrierToSlowBTN(bool isUp) {
    zStaticUtils::autoScaleButton(player.checked()->btn_change_barrier_to_slow, isUp ? 1.0f : 0.8f);
}

void Character_friend_script::ChangeFireOnClicl() { changeFire = changeFire == 0 ? 1 : 0; }

// pistolCount makes the two pistols take turns: this one fires at 0 and sets 1, the second fires
// at 1 and sets 0. A call out of turn does nothing.
void Character_friend_script::startFirePistol1() {
    if (pistolCount != 0) return;
    FunctionJumpOneShot& pulse = *pistol1Scale;
    pulse.speedSlow = 32;
    pulse.scale_MAX = 1.3f;
    pulse.ScaleStartScale();
    pistolCount = 1;
}

void Character_friend_script::startFirePistol2() {
    if (pistolCount != 1) return;
    pistol2Scale->ScaleStartScale();
    pistolCount = 0;
}

// Starts the weapon and arm pulses together; both were built with the same speed and delay, so the
// two poses stay matched.
void Character_friend_script::rotatePistolKillEnemy() {
    pistol3RotateScale->ScaleStartScale();
    armScale->ScaleStartScale();
}

// ---------------------------------------------------------------- death

void Character_friend_script::DistruggiPlayer() {
    // A second deadly contact within the same step finds the object already
    // going and makes no second explosion.
    if (!isPresent() || object().isDestroying()) return;
    // Runs first because it marks the object as going, which the guard above tests. The members
    // used below are still needed afterwards, so this relies on destroy() not freeing the object
    // at once.
    playEsplosione();
    slowOn = false;
    // The time scale outlives the friend; without this reset, a death in slow motion would leave
    // the game at 0.64.
    engine::Time::setTimeScale(1);
    restartGamePanel.checked()->setActive(true);
    for (const char* name : {"Ruota", "playerHead", "girelloColori"}) hideSpriteOf(name);
    SceneObject::destroy(this);
}

// Places the explosion at the friend's position before destroying his object. It has no guard of
// its own against a second call; that test sits in DistruggiPlayer().
void Character_friend_script::playEsplosione() {
    SceneObject::instantiate(*esplisioneGo.checked(), object().position(), engine::Quaternion::identity());
    SceneObject::destroy(&object());
}

// Registers fields and methods under strings that repeat their identifiers, odd spellings
// included, so a renamed member needs its string considered too. The pulses and touch areas are
// left out, as start() builds them.
ENGINE_REGISTER_COMPONENT(Character_friend_script, r) {
    // ---- start-up, physics step, frame
    r.field("player", &Character_friend_script::player);
    r.field("rb", &Character_friend_script::rb);
    r.field("speed", &Character_friend_script::speed);
    r.field("haRuotato", &Character_friend_script::haRuotato);
    r.field("superJumpCamera", &Character_friend_script::superJumpCamera);
    r.field("zoomTarget", &Character_friend_script::zoomTarget);
    r.field("zoomTargetMax", &Character_friend_script::zoomTargetMax);
    r.field("zoomTargetMin", &Character_friend_script::zoomTargetMin);
    r.field("zoomSpeed", &Character_friend_script::zoomSpeed);
    // The class itself never assigns this panel, the next two references or jumpBar. They have to
    // be filled in before use, and each use goes through checked().
    r.field("restartGamePanel", &Character_friend_script::restartGamePanel);
    r.field("onPausePanel", &Character_friend_script::onPausePanel);
    r.field("esplisioneGo", &Character_friend_script::esplisioneGo);
    r.field("pistol1", &Character_friend_script::pistol1);
    r.field("pistol2", &Character_friend_script::pistol2);
    r.field("pistolrotate", &Character_friend_script::pistolrotate);
    r.field("arm", &Character_friend_script::arm);
    r.field("pistolCount", &Character_friend_script::pistolCount);
    r.field("changeFire", &Character_friend_script::changeFire);
    r.field("barrieraToRallenty", &Character_friend_script::barrieraToRallenty);
    r.field("slowOn", &Character_friend_script::slowOn);
    r.method("accellerate", &Character_friend_script::accellerate);
    r.method("decelerate", &Character_friend_script::decelerate);
    r.method("ruotaPersonaggio180", &Character_friend_script::ruotaPersonaggio180);
    r.method("onSuperJump", &Character_friend_script::onSuperJump);
    r.method("onEndSuperJump", &Character_friend_script::onEndSuperJump);
    r.method("actviePanelOnPause", &Character_friend_script::actviePanelOnPause);
    r.method("onResume", &Character_friend_script::onResume);
    r.method("slowMotionEffect", &Character_friend_script::slowMotionEffect);
    r.method("enableDisableMotionBlur", &Character_friend_script::enableDisableMotionBlur);
    r.method("esplosioneRallenty", &Character_friend_script::esplosioneRallenty);
    r.method("changeFireBTN", &Character_friend_script::changeFireBTN);
    r.method("changeBarrierToSlowBTN", &Character_friend_script::changeBarrierToSlowBTN);
    r.method("ChangeFireOnClicl", &Character_friend_script::ChangeFireOnClicl);
    r.method("startFirePistol1", &Character_friend_script::startFirePistol1);
    r.method("startFirePistol2", &Character_friend_script::startFirePistol2);
    r.method("rotatePistolKillEnemy", &Character_friend_script::rotatePistolKillEnemy);
    r.method("spriteRenderPistolOff", &Character_friend_script::spriteRenderPistolOff);
    r.method("DistruggiPlayer", &Character_friend_script::DistruggiPlayer);
    r.method("playEsplosione", &Character_friend_script::playEsplosione);
    r.method("outOfScreen", &Character_friend_script::outOfScreen);
    r.method("levelUnoPreload", &Character_friend_script::levelUnoPreload);
    // ---- jump
    r.field("jump", &Character_friend_script::jump);
    r.field("jumpCount", &Character_friend_script::jumpCount);
    r.field("sferaFuoco", &Character_friend_script::sferaFuoco);
    r.field("isGroundedDown", &Character_friend_script::isGroundedDown);
    r.field("jumpBar", &Character_friend_script::jumpBar);
    r.field("_timeHeld", &Character_friend_script::_timeHeld);
    r.field("pressed", &Character_friend_script::pressed);
    r.field("cambiaDirezione", &Character_friend_script::cambiaDirezione);
    r.field("isChangeDirection", &Character_friend_script::isChangeDirection);
    r.field("elevator", &Character_friend_script::elevator);
    r.method("jumpAndroid", &Character_friend_script::jumpAndroid);
    r.method("Jump", &Character_friend_script::Jump);
    r.method("miniJump", &Character_friend_script::miniJump);
    r.method("jumpVeloce", &Character_friend_script::jumpVeloce);
    r.method("superJump", &Character_friend_script::superJump);
    r.method("sferaFuocoAltoBasso", &Character_friend_script::sferaFuocoAltoBasso);
    r.method("jumpPremutoC", &Character_friend_script::jumpPremutoC);
    r.method("jumpPositivo", &Character_friend_script::jumpPositivo);
    r.method("jumpVeloceNegativos", &Character_friend_script::jumpVeloceNegativos);
    r.method("playerChangeGravity", &Character_friend_script::playerChangeGravity);
    r.method("resetJumpGravity", &Character_friend_script::resetJumpGravity);
    r.method("sgonfia", &Character_friend_script::sgonfia);
    // ---- touch
    r.field("startPos", &Character_friend_script::startPos);
    r.field("lastPressed", &Character_friend_script::lastPressed);
    r.field("isRotationBazzooka", &Character_friend_script::isRotationBazzooka);
    r.field("directionBazooka", &Character_friend_script::directionBazooka);
    r.method("setUpTouchRange", &Character_friend_script::setUpTouchRange);
    r.method("InterceptGestureSwipe", &Character_friend_script::InterceptGestureSwipe);
}
