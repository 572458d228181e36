#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class CharacterController;
class Collider;
class SceneObject;
class Text;
enum class CollisionFlags : int;
}  // namespace engine

class CharacterMove;
class ExplosionThread;

// The hero's mover, on the scene object "pInput": it owns the character
// controller, moves it once a frame and places "Player" beside itself. The
// controller only sets its inputs (horizontal, JForce, mode flags) and reads
// its state. The state of every concern lives here, grouped by concern; the
// behaviour sits in one source file per concern (PlayerInput_<concern>.cpp).
//
// Fields marked (scene) are set on the component by the level content.
//
// One section per concern, in the order of the registration block in
// PlayerInput.cpp: the concern's state, then its methods, then (at the end
// of the class) its private helpers.
class PlayerInput : public engine::Component {
public:

    // ---- move (PlayerInput_move.cpp)
    // The mover.

    // A runner level: constant forward speed, fixed jump force. (scene)
    bool isRunnerGame = false;
    // Last ground-probe result.
    float distanceToGround = 0;
    // Owned by the level's terrain-exit trigger.
    bool isControlTerrainExitY = false;
    // The hero's controller, found at start.
    engine::Ref<CharacterMove> player;
    float gravity = 20;       // (scene)
    float runSpeed = 12;      // (scene) the target speed is its whole part
    float runSpeed_back = 10; // (scene)
    // Units per second per second at which currentSpeed moves toward its target. (scene)
    float acceleration = 30;
    float currentSpeed = 0;
    // Velocity: x horizontal, y vertical, z depth.
    engine::Vector3 amountToMove;
    engine::Ref<engine::CharacterController> _characterController;
    std::shared_ptr<ExplosionThread> expThread;
    // Target horizontal speed set by the controls.
    float horizontal = 0;
    bool isRunSpeedBack = false;
    // A knock-back impulse is under way. (scene)
    bool isImpusleByAngle = false;
    bool isReEnableAfterImpulseAngle = true;
    bool isDisableOutTerrainY = false;
    // The ledge timer runs.
    bool isInexitJump = false;
    // Pending vertical launch speed, consumed by the next frame.
    float JForce = 0;
    // Freezes the mover for good.
    bool isSpeedZeroPlayerIsKill = false;

    void start() override;
    // Moves the capsule and places "Player".
    void update() override;

    // Unless the hero is dead: horizontal = -/+ the whole part of runSpeed.
    void LeftRightSpeed(bool isleft);
    void stopeLeftRight();
    void LeftRightSpeedRotation(bool isleft);
    // The hero's walk-animation speed for the current target.
    float getSpeedHorizontal() const;
    void setHorizontale(float h) { horizontal = h; }
    float getHorizontale() const { return horizontal; }
    float getVelocity() const { return amountToMove.y; }
    engine::Vector3 getAmountMove() const { return amountToMove; }
    void setAmountMoveY(float yM) { amountToMove.y = yM; }
    float getDistanceGround() const { return distanceToGround; }
    bool isRightSideTouch() const;
    bool isAboveTouch() const;
    void setIsControlExitTerrainY(bool v) { isControlTerrainExitY = v; }
    bool getIsControlExitTerrainY() const { return isControlTerrainExitY; }
    bool IsInLateralTerrain() const { return isInLateralTerrain; }
    void setIsInLateraTerrain(bool isLat) { isInLateralTerrain = isLat; }
    bool isSaltaERun(bool isCheck) const;
    // The ledge timer.
    void jumpDelayExit();
    void resettaJump();
    void setJumpCountTo_value_one();
    void setInExitControlJump(bool inExit);
    void resttaCountRunner();
    // Knock-back: ignored while a previous one is under way; the axis is not used.
    void impulseByAngle(const engine::Ref<engine::SceneObject>& asseTangente, float potenzaX, float potenzaY);
    void disableImulseByAngle();
    void enableMovingPlatform(engine::Collider* collider);
    void exitTY();
    void disableMovingPlatform();
    void speedZero() { isSpeedZeroPlayerIsKill = true; }
    void characterController_ripristina_afterPalla();
    void withDelay();
    void isCrashLateral() {}

    // One step of a speed n toward target at rate a over the frame time.
    static float IncrementTowards(float n, float target, float a);

    // ---- contacts (PlayerInput_contacts.cpp)
    // Contact rules.

    // Breakable wood has just cost a point (0.05 s).
    bool tempoDiCrashWoodsRunner = false;
    // Contacts are ignored. (scene)
    bool isDisableHit = false;

    // One hit on the hero: the damage step of one point. Both forms are the same.
    void decrementaEnergiaAlPlayer();
    void decrementaEnergiaAlPlayerNoForce();
    // Immunity after a fireball hit: contacts are ignored for 0.15 s; jumpCount becomes 1.
    void azionaDisableHiy();
    void disableHit() { isDisableHit = false; }
    void disabilitaDecrementaRUNNERONLY() { tempoDiCrashWoodsRunner = false; }

    // The contact rules.
    void onControllerColliderHit(engine::ControllerColliderHit& hit) override;

    // ---- jump (PlayerInput_jump.cpp)
    // The hero clings to a side wall. (scene)
    bool isInLateralTerrain = false;
    bool isForceImpulsoDestro = false;
    bool isForceImpulsoSinistro = false;
    float runSpeedMaggiorato = 50;

    // The charge-to-force mapping: the next frame launches at JForce.
    void jumpForce(float jumpForce);
    // Wall push-off to the right / left; fineImpulso ends its burst 0.01 s later.
    void isImpulsoDestro();
    void isImpulsoSinistro();
    void fineImpulso();
    // The turns scheduled 0.3 s after a push-off.
    void ruotaPersonaggioConDelayADestra();
    void ruotaPersonaggioConDelayASinitrra();
    bool getIsImpulsoDestro() const { return isForceImpulsoDestro; }
    bool getIsImpulsoSinistro() const { return isForceImpulsoSinistro; }

    // ---- ball (PlayerInput_ball.cpp)
    // Vertical states of the ball game (up_or_down).
    static constexpr int constant_normal_gravity = -1;
    static constexpr int constant_up = 1;
    static constexpr int constant_down = 2;
    static constexpr int constant_normal_volatile = 3;

    engine::Ref<engine::SceneObject> _ruotaCollider3d;
    std::shared_ptr<ExplosionThread> threadExp;
    int up_or_down = constant_normal_gravity;
    float graviti_force_Up_Down = 105.5f;
    bool isDisablePallettaCheck = false;
    bool jump_palletta_premuto = false;
    float ruota_speed_normal = 1500;
    engine::Vector3 CharacterController_standard_height_offset_y{0, -0.3f, 0};
    float CharacterController_standard_height = 2;
    engine::Vector3 CharacterController_palla_height_offset_y{0, 0, 0};
    float CharacterController_palla_height_standard = 1.3f;
    bool isInTurbo = false;
    float speedOrigin = 30;
    float ballsSpeed = 0;
    bool isPallaInfuocataActive = false;
    engine::Ref<engine::SceneObject> barrier;

    void jumpPremutoC();
    // The fireball dive from the jump command: a downward launch at 85.
    void sferaActionOnTasto();
    void addForceDown();
    void isGiocoPallainAzione();
    int getUpOrDown() const { return up_or_down; }
    // Ball start: delayStartPalla 0.7 s later.
    void enableWithDelayStartPalla();
    void delayStartPalla();
    void setUpOrDownPalla(int upOrDown);
    void settaSpriteGiocoPalla();
    void characterController_enable_Palla();
    // Touching floor or ceiling; sets the wheel spin to match.
    bool isInCollisonSottoOSopra();
    void disableCheckPallettaReset() { isDisablePallettaCheck = false; }
    // Ball end; the camera distance is not used.
    void ripristinaGravitaNormale(float cameraDistanceStandrad);
    void ripristinaGravitaNormale(float cameraDistanceStandrad, bool noCamera);
    // Timed turbo and burning ball.
    void g_palla_speedTurboPalla(float secondDelay, float speedPalla);
    void endTurbo();
    void g_palla_pallaInfuocataSecond(float secondDelay, float speedPalla);
    void endPallaInfuocataActive();
    bool g_palla_isPallaInfuocata() const { return isPallaInfuocataActive; }
    void setPtenzaGiocoPalla(float giocoPallaPotenza) { graviti_force_Up_Down = giocoPallaPotenza; }
    // false raises the green gravity barrier, true removes it; a yellow burst either way.
    void istanziaBarrier(bool isDestroy);
    // The mover holds no perspective camera.
    void dedcrementaFieldView() {}
    // The ball leaving every camera's view kills the hero.
    void onBecameInvisible() override;

    // ---- flight (PlayerInput_flight.cpp)
    // Start the level in flight. (scene)
    bool developer_mode_autoFly = false;
    float speedRunner = 28;  // (scene)
    float runSpeedBackStandard = 28;
    bool isEnableVolatile = false;

    void enableVolatile();
    // Ends flight physics; the parachute stays open until ripristinaGravity.
    void disableVolatile();
    bool IsEnableVolatile() const { return isEnableVolatile; }
    float getRunSpeedBackStandard() const { return runSpeedBackStandard; }

    // ---- rope (PlayerInput_rope.cpp)
    // The mover's height below the grip point.
    float offsetY = -1.6f;
    // -1 none, 1 grabbed facing left, 2 grabbed facing right.
    int firstEnterInRope = -1;
    // 1 after a turn to the left on the rope, 2 after a turn to the right.
    int haRuotatoAlmenoUnaVolta = -1;
    bool nonHaAddizionatoDestra = false;
    bool nonHaAddizionatoSinistra = false;
    // Rope steps are blocked (just after leaving a rope).
    bool notEnterInRope = false;
    // A jump off a rope happened; resynchronise on the next frame.
    bool isInFineSalto = false;

    void gestioneRope();
    void fineSlato();
    void applicaFineSaltoForce();
    void renterInRope();
    // Records the facing of a first rope frame: 1 facing left, 2 facing right.
    void setFirstEnterInrope();

    // ---- swim (PlayerInput_swim.cpp)
    // Swimming and oxygen.

    bool isControlOxigen = false;  // (scene)
    // Set while the pre-entry sensor touches terrain.
    bool isControlWater = false;
    float rotSpeed = 5;  // (scene)
    float speedeto = 5;  // (scene)
    engine::Ref<engine::SceneObject> target_Asse;  // (scene)
    engine::Vector3 normalizeDirection_Asse;
    bool firstEnterWater = true;
    float sppedUnderWaterDeltaTime = 5;
    float radiuous_under_water = 1.6f;
    float height_under_water = 2.5f;
    float radiuous_standard = 0.3f;
    float height_standard = 2;
    engine::Ref<engine::Text> text_oxigen;
    int oldOxigenTime = 25;
    float textOxigen = 25;
    bool isAddOx = false;

    void gestioneNuotata();
    void scattoSottoAcqua();
    void isSferaDiFuocoUnderWater();
    void resetUnderWaterGirata();
    void settaRadiousCharacterControllerUnderWater();
    void settaRadiousCharacterControllerOutWater();
    bool getIsControlWater() const { return isControlWater; }
    void setIsControlWater(bool value) { isControlWater = value; }
    void recuperaTextOxyen();
    void setTextOxigen();
    // The counter set to that many seconds and shown.
    void settaOxygen(float ossigneo);
    // An oxygen bubble: 5 more seconds.
    void addOxigen();
    // The whole seconds the counter shows; 0 without a counter or with a text that is empty or no number.
    int getOssigeno() const;
    engine::Text* getTextOxigen() const;

    // ---- restart (PlayerInput_restart.cpp)
    // Death and restart.

    // At start: a checkpoint restart record of this level puts the mover 6
    // units past the checkpoint and is cleared; no record resets the gem flags.
    void restartPlayerByVideoSee();
    // The gems and key collected before a checkpoint restart, again.
    void settaDiamanti();

private:
    // ---- move (PlayerInput_move.cpp)
    // The steps of update, in their order.
    void countDownOxygen();
    void followBallContacts();
    void watchPlatformExit();
    void resumeArrowsAfterImpulse();
    // The frame on foot: returns this frame's motion.
    engine::Vector3 stepOnFoot();
    void stepOnGround();
    void stepInAir(bool ball);
    // Off the rope and out of the ball game: the rope state cleared and the second approach.
    void settleOffRope(bool ball);
    float horizontalSpeed() const;
    CharacterMove& hero() const;
    engine::CharacterController& controller() const;
    engine::CollisionFlags flags() const;
    // Places "Player" one unit beside the mover.
    void placePlayer();
    // Back on the ground before the ledge timer ran out.
    void cancelLedgeTimer();

    // ---- ball (PlayerInput_ball.cpp)
    // The end of the ball game common to both forms.
    CharacterMove& backOnFoot();

    // ---- rope (PlayerInput_rope.cpp)
    // Re-attaches the mover beside "Player" after a jump off a rope.
    void resyncAfterRopeJump();
};
