// The mover: start-up, the per-frame step, the horizontal-speed commands,
// the ground probe with its ledge timer, knock-back impulses, moving
// platforms and the capsule presets.
#include <cmath>

#include "engine/character_controller.h"
#include "engine/game.h"
#include "engine/physics3d.h"
#include "engine/ui.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "destruction/ExplosionThread.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

using engine::CollisionFlags;
using engine::SceneObject;
using engine::Vector3;

namespace {
// Works out the mover's motion frame by frame and places the hero beside it. Commands set targets
// (horizontal, JForce, up_or_down); update then picks one mode, and on foot stepOnFoot turns the
// targets into amountToMove. Collision flags come from the controller's last move, so ground,
// ceiling and wall rules react to where that move ended. jumpCount and distanceToGround link the
// ground probe, the ledge timer and jumping. start must run first, since it finds the controller
// that the step relies on.
float signOf(float v) { return v >= 0 ? 1.0f : -1.0f; }
}  // namespace

// Moves n toward target by a * deltaTime without passing it. With target 20, a = 30 and a frame of
// 0.02 s the step is 0.6: 0 becomes 0.6, while 19.8 would reach 20.4, the sign of the gap changes,
// and 20 is returned.
float PlayerInput::IncrementTowards(float n, float target, float a) {
    if (n == target) return n;
    const float d = signOf(target - n);
    const float next = n + d * a * engine::Time::deltaTime();
    return signOf(target - next) == d ? next : target;
}

// The hero found at start, or by name when asked before that.
CharacterMove& PlayerInput::hero() const {
    if (CharacterMove* h = player.get()) return *h;
    // This lookup is not stored, as the method is const; start fills the reference used above.
    if (CharacterMove* h = zStaticUtils::getPlayer()) return *h;
    throw engine::MissingReferenceError("no CharacterMove on \"Player\"");
}

engine::CharacterController& PlayerInput::controller() const { return *_characterController.checked(); }

engine::CollisionFlags PlayerInput::flags() const { return controller().collisionFlags(); }

// The Sides flag does not say which side was touched, so a wall on the left answers true as well.
bool PlayerInput::isRightSideTouch() const { return engine::any(flags() & engine::CollisionFlags::Sides); }

bool PlayerInput::isAboveTouch() const { return engine::any(flags() & engine::CollisionFlags::Above); }

void PlayerInput::start() {
    recuperaTextOxyen();
    object().setParent(nullptr);
    _ruotaCollider3d = SceneObject::find("RuotaCollider3d");
    player = zStaticUtils::getPlayer();
    expThread = std::make_shared<ExplosionThread>(player.get());
    _characterController = getComponent<engine::CharacterController>();
    // The level's start point goes first, because restartPlayerByVideoSee may then move the mover
    // on to a stored checkpoint. In the other order the checkpoint would be overwritten.
    if (SceneObject* startPoint = SceneObject::find("POSIZIONE PLAYER")) object().setPosition(startPoint->position());
    restartPlayerByVideoSee();
    hero().settaAnimazioneNuotata(false);
    if (SceneObject* wheel = _ruotaCollider3d.get()) wheel->setActive(false);
    if (developer_mode_autoFly) enableVolatile();
    threadExp = std::make_shared<ExplosionThread>(player.get());
}

// The frame's steps; swimming, the rope and a knock-back each take the whole
// frame, and only the step on foot places "Player".
void PlayerInput::update() {
    countDownOxygen();
    // Oxygen has already been counted down above, so it keeps falling for a swimming hero even
    // when this stops the rest of the frame.
    if (isSpeedZeroPlayerIsKill) return;
    followBallContacts();
    watchPlatformExit();
    if (isImpusleByAngle) {
        // An impulse frame drifts and does not place "Player".
        controller().move(normalizeDirection_Asse * speedeto * (0.3f * engine::Time::deltaTime()));
        return;
    }
    // Reached only once the impulse is over, so arrows still held take effect again on the first
    // normal frame.
    resumeArrowsAfterImpulse();
    CharacterMove& h = hero();
    if (h.getIsNuota()) {
        gestioneNuotata();
        return;
    }
    firstEnterWater = true;
    if (h.getIsInRope() && !notEnterInRope && h.getRopeFollow()) {
        gestioneRope();
        return;
    }
    controller().move(stepOnFoot());
}

void PlayerInput::countDownOxygen() {
    if (!hero().getIsNuota() || !text_oxigen) return;
    textOxigen -= engine::Time::deltaTime();
    setTextOxigen();
}

void PlayerInput::followBallContacts() {
    CharacterMove& h = hero();
    if (!h.getIsGiocoPalla()) return;
    const CollisionFlags f = flags();
    const bool touching = engine::any(f & (CollisionFlags::Above | CollisionFlags::Below));
    // The ball burns in flight and goes out on floor or ceiling, except during the short pause
    // jumpPremutoC starts.
    if (!isDisablePallettaCheck && touching) h.SferaDiFuocoActionOFF();
    if (!touching && !h.sferaFuoco) h.SferaDiFuocoActionOn();
}

void PlayerInput::watchPlatformExit() {
    if (!object().parent()) return;
    if (engine::any(flags() & CollisionFlags::Below)) {
        cancelInvoke("exitTY");
        isDisableOutTerrainY = false;
    } else if (!isDisableOutTerrainY) {
        // Contact can flicker while riding, so leaving takes 0.1 s without ground, and touching
        // down again cancels it. The flag keeps later airborne frames from arming the timer again.
        invoke("exitTY", 0.1f);
        isDisableOutTerrainY = true;
    }
}

void PlayerInput::resumeArrowsAfterImpulse() {
    if (!isReEnableAfterImpulseAngle) return;
    CharacterMove& h = hero();
    if (h.getArrowLeftDown()) LeftRightSpeed(true);
    if (h.getArrowRightDown()) LeftRightSpeed(false);
    isReEnableAfterImpulseAngle = false;
}

Vector3 PlayerInput::stepOnFoot() {
    CharacterMove& h = hero();
    currentSpeed = IncrementTowards(currentSpeed, horizontal, acceleration);
    const CollisionFlags f = flags();
    // Bumping a ceiling turns a rise into a fall at once. A burning hero keeps its speed, and the
    // ball game writes its own vertical speed afterwards.
    if (engine::any(f & CollisionFlags::Above) && !h.sferaFuoco) amountToMove.y = -5.5f;
    // The wall stops the speed, but settleOffRope then adds one step toward the target. At
    // acceleration 30 and 0.02 s that is 0.6, so a held arrow keeps pressing against the wall.
    if (engine::any(f & CollisionFlags::Sides)) currentSpeed = 0;
    const bool ball = h.getIsGiocoPalla();
    if (engine::any(f & CollisionFlags::Below) && !ball) stepOnGround();
    else stepInAir(ball);
    if (distanceToGround > 2) h.jumpAnimation_Only();
    // Applied after the ground and air steps so that the launch replaces what they computed. It is
    // spent in one frame, and 0 means no launch is waiting.
    if (JForce != 0) {
        amountToMove.y = JForce;
        JForce = 0;
    }
    settleOffRope(ball);
    placePlayer();
    const float depth = object().position().z;
    // A drift in depth is pulled back as a speed: at z = 2 and 0.02 s the frame moves it by -0.04.
    if (depth != 0) amountToMove.z = -depth;
    amountToMove.x = horizontalSpeed();
    return amountToMove * engine::Time::deltaTime();
}

void PlayerInput::stepOnGround() {
    CharacterMove& h = hero();
    // A count of 1 or more on the ground means a landing; at 0 the hero was already walking and
    // only a running ledge timer needs stopping.
    if (h.jumpCount >= 1) {
        isInLateralTerrain = false;
        h.resetJumpLeft();
        h.crashTerrainPlayStop(false);
        // With an arrow held the run goes on through the landing; otherwise the hero stops.
        if (!h.getArrowLeftDown() && !h.getArrowRightDown()) {
            horizontal = 0;
            h.speed = 0;
        }
        distanceToGround = 0;
        // Riding a platform is no landing.
        if (!object().parent()) {
            h.resetJumpGravity(true);
            if (isRunnerGame) h.AnimazioneWalk(static_cast<float>(h.speedMax));
        }
    } else if (isInexitJump) {
        cancelLedgeTimer();
    }
    // A slight push down rather than 0, so the next move touches the ground again and still
    // reports Below.
    amountToMove.y = -1;
}

void PlayerInput::stepInAir(bool ball) {
    CharacterMove& h = hero();
    const float dt = engine::Time::deltaTime();
    // The order sets the priority: ball, flight, wall, plain fall. Clinging to a wall adds 10.5
    // per second, or 0.21 in a 0.02 s frame, while a plain fall uses 2.5 times gravity.
    if (up_or_down != constant_normal_gravity || ball) isGiocoPallainAzione();
    else if (isEnableVolatile) amountToMove.y -= gravity * dt;
    else if (isInLateralTerrain) amountToMove.y -= 10 * 1.05f * dt;
    else amountToMove.y -= 2.5f * gravity * dt;

    // Only a hero that has not jumped can walk off a ledge, so the probe is skipped here and its
    // old distance cleared.
    if (h.jumpCount != 0 || isInLateralTerrain) {
        distanceToGround = 0;
        return;
    }
    engine::RaycastHit hit;
    if (engine::Physics::raycast(object().position(), Vector3::down(), hit) && !h.nojumpForSecond) {
        distanceToGround = hit.distance;
        if (distanceToGround > 2) jumpDelayExit();
    }
}

void PlayerInput::settleOffRope(bool ball) {
    // On the rope or as a ball currentSpeed is not used to build up pace; the ball takes its speed
    // from horizontalSpeed instead.
    if (hero().getIsInRope() || ball) {
        currentSpeed = 0;
        return;
    }
    // Runs once, on the first foot step after the rope, and must come before firstEnterInRope and
    // its companions are cleared because it reads them.
    if (isInFineSalto) resyncAfterRopeJump();
    isInFineSalto = false;
    firstEnterInRope = -1;
    nonHaAddizionatoDestra = false;
    nonHaAddizionatoSinistra = false;
    // The second approach of the frame: the speed meets its target at twice the rate.
    currentSpeed = IncrementTowards(currentSpeed, horizontal, acceleration);
}

// The ball and runner speeds do not build up from frame to frame. With a start of 30, a target of
// 20, acceleration 30 and 0.02 s, the result is 29.4 on that frame and again on the next.
float PlayerInput::horizontalSpeed() const {
    float x = currentSpeed;
    // These start from their constant every frame.
    if (up_or_down == constant_up || up_or_down == constant_down)
        x = IncrementTowards(isInTurbo ? ballsSpeed : 30, horizontal, acceleration);
    // Comes last, so the runner speed wins over the ball speed.
    if (isRunnerGame) x = IncrementTowards(speedRunner, horizontal, acceleration);
    return x;
}

void PlayerInput::placePlayer() {
    const Vector3 p = object().position();
    // The move comes after this, so "Player" is placed from where the mover stood before it. With
    // the mover at x = 10 the hero goes to 11 when haRuotato is set and to 9 when not.
    hero().object().setPosition({hero().haRuotato ? p.x + 1 : p.x - 1, p.y, p.z});
}

// --------------------------------------------------- horizontal speed

void PlayerInput::LeftRightSpeed(bool isleft) {
    if (hero().getIsPlayerDead()) return;
    // Fractions are dropped: a runSpeed of 20.7 gives a target of 20.
    const float w = std::trunc(runSpeed);
    horizontal = isleft ? -w : w;
}

void PlayerInput::stopeLeftRight() {
    horizontal = 0;
    // On foot the speed runs down step by step toward 0; on the rope it is cut at once.
    if (hero().getIsInRope()) currentSpeed = 0;
}

// Acts only on a living hero on the ground, off the rope, whose speed is exactly plus or minus
// speedMax. isRunSpeedBack remembers that the back pace was taken while turned. It then selects
// runSpeed_back until a non-negative speed meets an unturned hero.
void PlayerInput::LeftRightSpeedRotation(bool) {
    const CharacterMove& h = hero();
    if (h.getIsPlayerDead() || h.getIsInRope() || h.jumpCount != 0) return;
    if (std::fabs(h.speed) != static_cast<float>(h.speedMax)) return;
    const float w = std::trunc(runSpeed);
    const float b = std::trunc(runSpeed_back);
    if (h.speed < 0) {
        if (isRunSpeedBack) {
            horizontal = -b;
        } else if (!h.haRuotato) {
            horizontal = -w;
        } else {
            horizontal = b;
            isRunSpeedBack = true;
        }
    } else if (!isRunSpeedBack) {
        horizontal = h.haRuotato ? -w : w;
    } else if (!h.haRuotato) {
        horizontal = w;
        isRunSpeedBack = false;
    } else {
        horizontal = b;
    }
}

float PlayerInput::getSpeedHorizontal() const {
    if (horizontal == 0) return 0;
    const CharacterMove& h = hero();
    const float top = static_cast<float>(h.speedMax);
    // The sign tells whether the hero moves the way it faces. A target of -20 with haRuotato set
    // is forward and gives +speedMax; without it, -speedMax.
    const bool forward = (horizontal > 0) != h.haRuotato;
    return forward ? top : -top;
}

bool PlayerInput::isSaltaERun(bool) const { return hero().jumpCount == 0; }

void PlayerInput::resttaCountRunner() { hero().jump = false; }

// ------------------------------------------------------------ ledge timer

// The hero walked off a ledge: it may still jump for 0.12 s of game time
// after the probe first finds more than 2 units below; then jumpCount
// becomes 1. The timer is not re-armed while it runs, so it runs out after
// those 0.12 s at any frame rate, however short the frames.
void PlayerInput::jumpDelayExit() {
    // Runs on each call, before the timer check, so the pose is kept up while the timer is already
    // running.
    hero().jumpAnimation_Only();
    if (isInexitJump || hero().nojumpForSecond) return;
    cancelInvoke("resettaJump");
    invoke("resettaJump", 0.05f);
    isInexitJump = true;
}

void PlayerInput::resettaJump() {
    // The second leg of the delay: 0.05 s have passed and 0.07 s remain, 0.12 s together.
    cancelInvoke("setJumpCountTo_value_one");
    invoke("setJumpCountTo_value_one", 0.07f);
}

void PlayerInput::setJumpCountTo_value_one() {
    // From here jumpForce refuses an ordinary jump, while the fireball dive, which needs exactly
    // 1, becomes possible.
    hero().jumpCount = 1;
    isInexitJump = false;
}

void PlayerInput::setInExitControlJump(bool inExit) { isInexitJump = inExit; }

// Either leg may be the one pending, so both are cancelled; a leftover second leg would mark a
// hero standing on the ground as having jumped.
void PlayerInput::cancelLedgeTimer() {
    cancelInvoke("resettaJump");
    cancelInvoke("setJumpCountTo_value_one");
    isInexitJump = false;
}

// -------------------------------------------------------------- knock-back

void PlayerInput::impulseByAngle(const engine::Ref<SceneObject>&, float potenzaX, float potenzaY) {
    if (isImpusleByAngle) return;
    // Set before jumpForce is called, which then skips its charge scaling. It also blocks a second
    // impulse until disableImulseByAngle.
    isImpusleByAngle = true;
    JForce = potenzaY;
    isForceImpulsoDestro = false;
    isForceImpulsoSinistro = false;
    isInLateralTerrain = false;
    horizontal = 0;
    if (hero().getArrowLeftDown()) LeftRightSpeed(true);
    if (hero().getArrowRightDown()) LeftRightSpeed(false);
    amountToMove.x = 0;
    currentSpeed = IncrementTowards(potenzaX, horizontal, acceleration);
    if (engine::CharacterController* cc = _characterController.get())
        cc->move(normalizeDirection_Asse * speedeto * (0.5f * engine::Time::deltaTime()));
    // If jumpForce refuses because the hero is airborne, the JForce stored above stays. It is used
    // only after the impulse, since impulse frames return before stepOnFoot.
    jumpForce(JForce);
    isReEnableAfterImpulseAngle = true;
    cancelInvoke("disableImulseByAngle");
    invoke("disableImulseByAngle", 0.001f);
}

void PlayerInput::disableImulseByAngle() { isImpusleByAngle = false; }

// -------------------------------------------------------- moving platforms

void PlayerInput::enableMovingPlatform(engine::Collider* collider) {
    // A mover that already has a parent stays with it, so a second platform cannot take over
    // during a ride.
    if (!collider || object().parent()) return;
    SceneObject* platform = collider->gameObject();
    if (!platform || !platform->getComponent<engine::BoxCollider>()) return;
    if (!engine::any(flags() & CollisionFlags::Below) || !(distanceToGround < 2)) return;
    // The platform's position must be strictly lower than the mover's; equal heights are refused.
    if (!(platform->position().y < object().position().y)) return;
    object().setParent(platform);
    hero().resetJumpGravity(true);
}

void PlayerInput::exitTY() {
    // Landing again within the delay clears the flag, and the mover then stays on the platform.
    if (!isDisableOutTerrainY) return;
    disableMovingPlatform();
    isDisableOutTerrainY = false;
}

void PlayerInput::disableMovingPlatform() {
    if (object().parent()) object().setParent(nullptr);
}

// ---------------------------------------------------------- capsule presets

void PlayerInput::characterController_ripristina_afterPalla() {
    engine::CharacterController& cc = controller();
    cc.center = CharacterController_standard_height_offset_y;
    cc.height = CharacterController_standard_height;
}

void PlayerInput::withDelay() {
    engine::CharacterController& cc = controller();
    // An equal radius means the underwater size is already in place, so repeated calls change
    // nothing.
    if (cc.radius == radiuous_under_water || isControlWater) return;
    cc.radius = radiuous_under_water;
    cc.height = height_under_water;
}
