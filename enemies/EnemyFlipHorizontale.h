#pragma once

#include "enemies/PauseMoveExtend.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class Animazione3d;

// Aims a flat part at the hero about the view axis, keeps it upright by
// negating its local y scale when the hero passes to its other side, and can
// drive an attack timer on an Animazione3d.
class EnemyFlipHorizontale : public PauseMoveExtend {
public:
    static constexpr const char* kTimer = "ripetiSwordOnly";

    bool isFollowPlayer = false;
    engine::Ref<engine::SceneObject> player;
    bool ruotaFaccia = false;
    engine::Ref<engine::SceneObject> daMettereSeHaLoScudo;
    bool isPiantaCarnivora = false;
    bool roateRight = false;
    bool rotateLeft = false;
    engine::Quaternion q;
    engine::Ref<engine::SceneObject> animazione3dObj;
    engine::Ref<Animazione3d> anim3d;

    void onEnable() override { enemy3dColpito(); }
    void start() override;
    void fixedUpdate() override;

    void enemy3dColpito();
    void restartPauseMoveFromFlip();
    void ripetiSwordOnly() { attaccaConSwordOnly(); }
    void flipX();
    void startAnimazione3d();
    void invocaRipetizioneColpo();
    void attaccaConSwordOnly();

private:
    void turnTowardAim(float dt);
    bool scheduleAtRepeatInterval();
};
