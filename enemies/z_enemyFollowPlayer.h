#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
}
class Animazione3d;
class CharacterMove;
struct SequenceFireEnemy;

// The brain of a walking enemy or boss: wakes when the hero is near, walks
// toward him inside its patrol range, turns by half-turns about the vertical
// axis, and attacks on a self-rescheduling timer through its Animazione3d.
class z_enemyFollowPlayer : public engine::Component {
public:
    // ---- editor settings and set-up (z_enemyFollowPlayer.cpp)
    bool noOnEnable = false;
    float timeFirstAttackValue = 0;  // seconds; 0 = retry at the repeat interval
    engine::Ref<engine::SceneObject> meshRender;
    bool isProblemOnEnable = false;
    float isDelayEnableFight = 0;  // non-zero: forced walk start on enabling
    engine::Ref<engine::SceneObject> poolerList;
    engine::Ref<engine::SceneObject> zFlipBarrier;
    engine::Ref<engine::SceneObject> zFlip;
    float zForcePos = 0;
    engine::Ref<Animazione3d> anim3d;
    bool pauseMove = false;
    std::vector<std::string> listaAttacchiLower;
    engine::Ref<engine::SceneObject> old_anim;
    engine::Ref<engine::SceneObject> minPosition;
    engine::Ref<engine::SceneObject> maxPosition;
    engine::Ref<CharacterMove> player;
    float rangeXMax = 0;
    float rangeXMin = 0;
    float speed = 2;  // units per second
    engine::Ref<engine::SceneObject> AnimatorObject;
    engine::Ref<engine::Animator> animator;
    std::string nomeAnimazione;
    float speedAnimation = 2;
    bool is3d_Animation_type = false;
    bool isAttaccoInAzioneSword = false;
    bool ripartenzaAnimazione = false;
    bool isIdleAzionato = false;
    int roateLeft = 1;  // 1: unturned, facing right; 2: half-turned, facing left
    bool isBoss = false;
    engine::Ref<engine::SceneObject> BossCollider;
    bool isReapetAttaccoEnable = false;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;

    Animazione3d* getAnimazione3d() const;
    void settaPauseMove(bool value) { pauseMove = value; }
    void settaMin(float v) { rangeXMin = v; }
    void settaMax(float v) { rangeXMax = v; }
    int getRotateLeft_or_right() const { return roateLeft; }
    bool isMeshVisible() const;
    bool isHaveShield() const;
    bool isBossAnimazioneNonColpibile() const;
    void bossColliderAndBarrierEnable(bool eanble);
    void playFixedStandarEnemyFirst();

    // ---- walking and turning (z_enemyFollowPlayer_move.cpp)
    bool iAmInRangeMaxMin() const;
    bool isINRANGE() const;
    bool isNemicoMuoviti() const;
    void enableRoateLEFT();
    void enableRoateRIGHT();
    // Returns whether the enemy stands inside its own range.
    bool controllaERiparti();

    // ---- attack timer and reactions (z_enemyFollowPlayer_attack.cpp)
    static constexpr const char* kTimer = "ripetiSwordOnly";
    static constexpr float kFirstAttackAfterEnable = 2.5f;
    void restartMove();
    void CancelnvokeRepeatFire() {}
    void stopRipetizioniColpo() { CancelInvokeRipetiSwordOnly(); }
    void ripetiSwordOnly();
    void attaccoEnemy3dSwordOFF() { isAttaccoInAzioneSword = false; }
    bool isInAttacoE() const { return isAttaccoInAzioneSword; }
    void wakeIdleAfterDelay() { isIdleAzionato = false; }
    void enemy3dColpito();
    void enemy3dColpitoBoss(float speedColpito);
    bool enemy3dColpitoShield();
    void CancelInvokeRipetiSwordOnly();
    void invocaRipetizioneColpo();
    void invocaRipetizioneColpo(float timeFirstAttack);
    void restartFire();
    void attaccoRestartIniziale();

private:
    // set-up
    void initEnemy();
    void recuperaAnimazione3dOld();
    void recupueraRangeObject();
    void LanciaAnaimazione();
    void configuraAttacchiLower();
    void configuraMesh();
    // moves
    void moveAlongOwnX(float dt);
    void isLeftOrderSizeZ(const engine::Ref<engine::SceneObject>& go);
    void isRightOrderSizeZ(const engine::Ref<engine::SceneObject>& go);
    void depthOnEnable();
    void ripartiAnimazione();
    void settaInIdle();
    bool isAnimazione_Attacco() const;
    void play(const std::string& clip, float speed, bool attack);
    // attacks
    void attaccaConSwordOnly();
    std::shared_ptr<SequenceFireEnemy> peekedEntry() const;
    bool hasSequence() const;
    // Replaces the pending tick; false when there is no entry to time it by.
    bool scheduleAtRepeatInterval();
};
