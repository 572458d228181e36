#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class CharacterMove;
class PlayerInput;
class ExplosionThread;

// A follower. Plain: pins its object to followObject at a fixed offset.
// Dragon mode: the rideable dragon flies along with the hero, smoothing its
// height, and breathes fire on command in two timed sequences.
class FollowScript : public engine::Component {
public:
    static constexpr float kShotSpeed = 140;
    // Shots start this far below the mouth.
    static constexpr float kShotDrop = 1.6f;
    // Fills above this (compared in double precision) fire sequence 2.
    static constexpr double kStrongFill = 0.85;

    bool isDragon = false;                        // (scene)
    engine::Ref<engine::SceneObject> followObject;  // (scene)
    float offesetX = 0;                           // (scene)
    float offesetY = 0;                           // (scene)
    float trackingSpeed = 2;                      // height smoothing rate, per second
    float speedDragon = 0.1f;                     // forward creep rate while the hero stands still
    bool isStopDragon = false;
    std::string drago_roar_1 = "drago_roar_1";
    std::string drago_roar_2 = "drago_roar_2";
    float speedAnimationDrago1 = 0;                    // (scene) 0: the normal first sequence
    engine::Ref<engine::SceneObject> positionStartFire;  // (scene) the mouth
    engine::Ref<engine::SceneObject> fireObject;         // (scene) no fire is shot without it
    engine::Ref<engine::SceneObject> proiettileDrago1;
    engine::Ref<engine::SceneObject> proiettileDrago2;
    engine::Ref<CharacterMove> player;
    engine::Ref<PlayerInput> playerInput;
    std::shared_ptr<ExplosionThread> threadExp;
    engine::Ref<engine::Animator> animatorDragon;
    bool isLockPosition_y_Dragon = false;  // a fire sequence runs
    bool StopPositionDrago = false;        // height hold toggled by the markers
    float position_old = 0;                // the mover's x of the previous frame; 0: none

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    void invokeFireDragon();
    void setSpeedFloat(float speedDrago) { speedDragon = speedDrago; }
    void setStopPositionDrago(bool stopPoso) { StopPositionDrago = stopPoso; }
    void dragon_fire() {}

    void startWithDealyDragonRun();
    void invokeFireDragon_1_sqeuence();
    void invokeFireDragon_1_sqeuence_speed();
    void invokeFireDragon_2_sqeuence();
    void fireDragon();
    void fireDragon2();
    void sparaProiettile1Dragone();
    void sparaProiettile2Dragone();
    void sparaProiettile2Dragone_2();
    void sparaProiettile2Dragone_3();
    void sparaProiettile2Dragone_3_3();
    void sparaProiettile2Dragone_4();
    void sparaProiettile2Dragone_5();
    // True from the second frame the mover's x stays put (to two decimals).
    bool isDragoSpostamentoSePlayerFermo(float currentPosition);

private:
    void playOnDragon(const std::string& state);
    void roar(const std::string& clip);
    void shoot(const engine::Ref<engine::SceneObject>& proiettile, float angle);
    bool runnerMoving() const;
    void followAsDragon();
};
