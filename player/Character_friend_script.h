#pragma once

#include <memory>
#include <string_view>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Image;
class Rigidbody2D;
class SceneObject;
struct Touch;
}  // namespace engine

class CharacterMove;
class FunctionJumpOneShot;
class TouchElement;

// The controller of the second playable character, on "Friend": a 2D body
// run at a gear speed, with its own jumps, zero-gravity drift, swipe turns,
// slow motion and pause. It takes input only while the hero's
// enablePlayerMove is false; it moves whoever is steered.
class Character_friend_script : public engine::Component {
public:
    // The friend's scene object, and the missile tag its sensors share.
    static constexpr std::string_view objectName = "Friend";
    static constexpr std::string_view enemyMissileTag = "EnemyMissile";

    // ---- start-up, physics step, frame (Character_friend_script.cpp)
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::Rigidbody2D> rb;
    // Horizontal velocity, world units per second; the gears are 0, ±3, ±10.
    float speed = 4;
    // Facing left.
    bool haRuotato = false;

    // Orthographic sizes of the super-jump zoom; superJumpCamera 1 zooms out, 2 back.
    int superJumpCamera = 0;
    float zoomTarget = 0;
    float zoomTargetMax = 0;
    float zoomTargetMin = 0;
    float zoomSpeed = 5;

    engine::Ref<engine::SceneObject> restartGamePanel;  // (scene)
    engine::Ref<engine::SceneObject> onPausePanel;      // (scene)
    engine::Ref<engine::SceneObject> esplisioneGo;      // (template)

    // Weapon poses: objects found by tag, with pop pulses nobody steps.
    engine::Ref<engine::SceneObject> pistol1;
    engine::Ref<engine::SceneObject> pistol2;
    engine::Ref<engine::SceneObject> pistolrotate;
    engine::Ref<engine::SceneObject> arm;
    std::shared_ptr<FunctionJumpOneShot> pistol1Scale;
    std::shared_ptr<FunctionJumpOneShot> pistol2Scale;
    std::shared_ptr<FunctionJumpOneShot> pistol3RotateScale;
    std::shared_ptr<FunctionJumpOneShot> armScale;
    int pistolCount = 0;

    int changeFire = 0;
    bool barrieraToRallenty = false;
    bool slowOn = false;

    void start() override;
    void fixedUpdate() override;
    void update() override;

    void accellerate();
    void decelerate();
    void ruotaPersonaggio180(bool on180);

    void onSuperJump();
    void onEndSuperJump();
    void actviePanelOnPause();
    void onResume();
    void slowMotionEffect();
    void enableDisableMotionBlur(bool enable);
    void esplosioneRallenty();
    void changeFireBTN(bool isUp);
    void changeBarrierToSlowBTN(bool isUp);
    void ChangeFireOnClicl();
    void startFirePistol1();
    void startFirePistol2();
    void rotatePistolKillEnemy();
    void spriteRenderPistolOff();
    void DistruggiPlayer();
    void playEsplosione();
    void outOfScreen();
    void levelUnoPreload();

    // ---- jump (Character_friend_script_jump.cpp)
    bool jump = false;
    int jumpCount = 0;
    bool sferaFuoco = false;
    bool isGroundedDown = false;
    engine::Ref<engine::Image> jumpBar;  // (scene)
    float _timeHeld = 0;
    // The on-screen jump button is held.
    bool pressed = false;
    // Zero gravity: 0 drifts up, 1 down.
    int cambiaDirezione = 0;
    bool isChangeDirection = false;
    bool elevator = false;

    void jumpAndroid();
    void Jump();
    void miniJump();
    void jumpVeloce();
    void superJump();
    void sferaFuocoAltoBasso();
    void jumpPremutoC();
    void jumpPositivo();
    void jumpVeloceNegativos();
    void playerChangeGravity();
    void resetJumpGravity();
    void sgonfia();

    // ---- touch (Character_friend_script_touch.cpp)
    std::shared_ptr<TouchElement> _touchChangeCharacter;
    std::shared_ptr<TouchElement> _touchJump;
    std::shared_ptr<TouchElement> _touchLeft;
    std::shared_ptr<TouchElement> _touchRight;
    std::shared_ptr<TouchElement> _touchFire;
    std::shared_ptr<TouchElement> _touchSlowMotion;
    std::shared_ptr<TouchElement> _touchChangeFire;
    std::shared_ptr<TouchElement> _touchChangeSlowToBarrier;
    std::shared_ptr<TouchElement> _touchPause;
    // Where the current touch began, screen pixels.
    engine::Vector2 startPos;
    // 0 after a gear up, 1 after a gear down.
    int lastPressed = 0;
    // Touch aiming of the weapon is on; the jump area is ignored meanwhile.
    bool isRotationBazzooka = false;
    engine::Vector2 directionBazooka;

    void setUpTouchRange();
    void InterceptGestureSwipe();
    bool SwipeControl(const engine::Touch& touch);

private:
    // The hero exists and hands the input to the friend.
    bool isSteered() const;
    void charge();
    bool gravityOff() const;
    // Rotation of the body about the depth axis, whole degrees.
    int bodyAngle() const;
    void pushUp(float force);
};
