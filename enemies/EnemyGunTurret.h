#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class ExplosionThread;
class FunctionJumpOneShot;
namespace engine {
class Animator;
}

// A fixed turret's gun: once a second, while the hero stands within 28
// units along x, a new enemy bullet leaves the turret straight up or down,
// or along the turret's rotation when the bullet flies toward an axis
// target, with a muzzle flash and a bounce of the turret's parts or a fire
// animation with grey smoke.
class EnemyGunTurret : public engine::Component {
public:
    std::shared_ptr<ExplosionThread> expTrhead;
    float speed = 0;                                   // (scene)
    engine::Ref<engine::SceneObject> EnemyBulletGo;    // (scene)
    engine::Ref<engine::SceneObject> player;
    bool fromDown = false;                             // (scene)
    bool isAnimazione = false;                         // (scene)
    engine::Ref<engine::SceneObject> animationFire;    // (scene)
    std::string nomeAnimazione;                        // (scene)
    engine::Ref<engine::Animator> animator;
    // Parts that bounce through their JumpCollision when the turret fires. (scene)
    engine::Ref<engine::SceneObject> turretScale;
    engine::Ref<engine::SceneObject> objectScale;
    engine::Ref<engine::SceneObject> fire;             // the muzzle flash (scene)
    engine::Ref<engine::SceneObject> objectScale_firePosition;  // (scene)
    engine::Ref<FunctionJumpOneShot> scaleAnimationFire;        // (scene)

    void start() override;
    void fixedUpdate() override;

    void fireEnemyBullet();
    bool isNemicoMuoviti() const;
    void startScaleObjectAnimation();
    void showFire();
    void showFireOff();
    void settaFire();
};
