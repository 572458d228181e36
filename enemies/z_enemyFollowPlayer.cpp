/*
 * Prepares an enemy for play: it binds the player, the optional 3D animation controller, the
 * patrol range and the visibility gate on the mesh, then starts its movement, clips and attack
 * timer. awake and start both go through initEnemy, which repeats its work until a player is held.
 * From there anim3d decides the path: with it, clips go through play(); without it, start falls
 * back to plain Animators. onEnable restarts the attacks, depending on two flags and on whether
 * the enemy is in range.
 */
#include "enemies/z_enemyFollowPlayer.h"

#include "enemies/Animazione3d.h"
#include "enemies/BossCollisionSalto.h"
#include "enemies/EnemyColpito.h"
#include "enemies/OnMeshVisibleRender.h"
#include "enemies/swallowed.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

// ---------------------------------------------------------------- set-up

void z_enemyFollowPlayer::awake() { initEnemy(); }

void z_enemyFollowPlayer::initEnemy() {
    // The player reference doubles as the "already set up" mark: if awake found no player, the
    // call from start does the whole set-up again.
    if (player) return;
    isAttaccoInAzioneSword = false;
    recuperaAnimazione3dOld();
    player = zStaticUtils::getPlayer();
    recupueraRangeObject();
}

void z_enemyFollowPlayer::recuperaAnimazione3dOld() {
    Animazione3d* a = getComponent<Animazione3d>();
    // An enemy without the controller keeps anim3d as it was and fetches no pooler list.
    if (!a) return;
    anim3d = a;
    // Replaces the controller's own model even when unset: it then plays no clips.
    a->old_animation = old_anim;
    a->InitSequenzaColpi();
    // Reads the model assigned above, so that assignment has to come first.
    a->settaSeAnimazione_Animation_or_Animator(a->old_animation);
    a->EnemyPoition = &object();
    a->riempiListaColpiNemiciDelQuadro();
    poolerList = zStaticUtils::getPoolerList();
    a->settaListaPooler(poolerList);
}

void z_enemyFollowPlayer::recupueraRangeObject() {
    // Unless both markers are set, rangeXMin and rangeXMax keep their stored values. The markers'
    // x is copied, so moving them later does not shift the range.
    if (!minPosition || !maxPosition) return;
    rangeXMin = minPosition->position().x;
    rangeXMax = maxPosition->position().x;
}

void z_enemyFollowPlayer::start() {
    // The mesh named by EnemyColpito replaces the editor's meshRender. This comes before
    // configuraMesh, which attaches the gate to that mesh.
    if (auto* damage = getComponent<EnemyColpito>()) meshRender = damage->meshEnemy;
    initEnemy();
    isLeftOrderSizeZ(zFlip);
    moveAlongOwnX(engine::Time::deltaTime());
    enableRoateLEFT();
    ripartiAnimazione();
    invocaRipetizioneColpo();
    LanciaAnaimazione();
    configuraAttacchiLower();
    if (noOnEnable) configuraMesh();
}

void z_enemyFollowPlayer::LanciaAnaimazione() {
    if (!anim3d) {
        // A standard exception in this step is logged and dropped, so that start still reaches the
        // attack names and the mesh gate.
        enemy_steps::swallowed(*this, "first clip", [&] {
            if (AnimatorObject) animator = AnimatorObject->getComponent<engine::Animator>();
            if (!nomeAnimazione.empty()) {
                zStaticUtils::playAnimation(animator, nomeAnimazione);
                animator->speed = speedAnimation;
            }
        });
        return;
    }
    if (is3d_Animation_type) play(anim3d->walk, anim3d->walk_speed, false);
}

void z_enemyFollowPlayer::configuraAttacchiLower() {
    if (Animazione3d* a = anim3d.get()) {
        // Names are appended in lower case to what the list already holds, so a second call would
        // store them twice.
        for (const std::string& n : a->nomiAnimazioni) listaAttacchiLower.push_back(engine::toLowerAscii(n));
        return;
    }
    // This is the Animator on the enemy itself, while LanciaAnaimazione uses the one on
    // AnimatorObject.
    if (auto* own = getComponent<engine::Animator>())
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly("walk", own, 1);
}

void z_enemyFollowPlayer::configuraMesh() {
    engine::SceneObject* mesh = meshRender.get();
    // A mesh object without a Renderer gets no gate.
    if (!mesh || !mesh->getComponent<engine::Renderer>()) return;
    auto* gate = mesh->addComponent<OnMeshVisibleRender>();
    // The link back to this enemy is set before configura runs; the gate's own start calls
    // configura once more.
    gate->efp = &object();
    gate->configura();
}

void z_enemyFollowPlayer::onEnable() {
    if (!isReapetAttaccoEnable) restartFire();
    depthOnEnable();
    // With isProblemOnEnable off, the attack restarts at once wherever the enemy stands. With it
    // on, that happens only in range; outside, an enemy with a controller goes idle instead, and
    // restartFire follows in both cases.
    if (!isProblemOnEnable) {
        // Drops a timer call left pending, so that it does not run alongside the restarted attack.
        cancelInvoke(kTimer);
        attaccoRestartIniziale();
        return;
    }
    if (isINRANGE()) {
        cancelInvoke(kTimer);
        attaccoRestartIniziale();
    } else if (Animazione3d* a = anim3d.get()) {
        play(a->idle, a->idle_speed, false);
    }
    restartFire();
}

// ---------------------------------------------------------------- questions

Animazione3d* z_enemyFollowPlayer::getAnimazione3d() const { return anim3d.get(); }

bool z_enemyFollowPlayer::isMeshVisible() const {
    engine::SceneObject* mesh = meshRender.get();
    // No mesh at all counts as visible, but a mesh without a Renderer counts as not visible.
    if (!mesh) return true;
    auto* r = mesh->getComponent<engine::Renderer>();
    return r && r->isVisible();
}

bool z_enemyFollowPlayer::isHaveShield() const {
    // An empty shield clip name means the enemy has no shield.
    return getComponent<Animazione3d>() && anim3d && !anim3d->shield.empty();
}

bool z_enemyFollowPlayer::isBossAnimazioneNonColpibile() const {
    if (!isBoss || !anim3d) return false;
    const std::string& clip = anim3d->getCurrentAnimation();
    // The clip name must match a listed one exactly, including case.
    for (const std::string& n : z_nomi::listaAnimNonColpibiliBoss)
        if (clip == n) return true;
    return false;
}

void z_enemyFollowPlayer::bossColliderAndBarrierEnable(bool eanble) {
    // The collider is switched in either direction only while one of the listed boss clips is
    // current. A call made after that clip has given way to another changes nothing, so callers
    // must act while it still plays.
    if (!BossCollider || !isBossAnimazioneNonColpibile()) return;
    auto* box = BossCollider->getComponent<BossCollisionSalto>();
    if (!box) return;
    if (eanble) {
        box->eanbleBoxCollider();
    } else {
        box->disableBoxCollider();
    }
}

void z_enemyFollowPlayer::playFixedStandarEnemyFirst() {
    if (!AnimatorObject) return;
    animator = AnimatorObject->getComponent<engine::Animator>();
    // Plays nomeAnimazione at speed 1, not at speedAnimation as LanciaAnaimazione does.
    zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(nomeAnimazione, animator.get(), 1);
}

// Needs anim3d to be set: it is not tested here, so callers check it first. The controller takes
// the speed before the clip name, the reverse of this method's order.
void z_enemyFollowPlayer::play(const std::string& clip, float clipSpeed, bool attack) {
    anim3d->olt_startAnimation_without_colpo(clipSpeed, clip, attack);
}

ENGINE_REGISTER_COMPONENT(z_enemyFollowPlayer, r) {
    // ---- editor settings and set-up
    r.field("noOnEnable", &z_enemyFollowPlayer::noOnEnable);
    r.field("timeFirstAttackValue", &z_enemyFollowPlayer::timeFirstAttackValue);
    r.field("meshRender", &z_enemyFollowPlayer::meshRender);
    r.field("isProblemOnEnable", &z_enemyFollowPlayer::isProblemOnEnable);
    r.field("isDelayEnableFight", &z_enemyFollowPlayer::isDelayEnableFight);
    r.field("poolerList", &z_enemyFollowPlayer::poolerList);
    r.field("zFlipBarrier", &z_enemyFollowPlayer::zFlipBarrier);
    r.field("zFlip", &z_enemyFollowPlayer::zFlip);
    r.field("zForcePos", &z_enemyFollowPlayer::zForcePos);
    r.field("anim3d", &z_enemyFollowPlayer::anim3d);
    r.field("pauseMove", &z_enemyFollowPlayer::pauseMove);
    r.field("listaAttacchiLower", &z_enemyFollowPlayer::listaAttacchiLower);
    r.field("old_anim", &z_enemyFollowPlayer::old_anim);
    r.field("minPosition", &z_enemyFollowPlayer::minPosition);
    r.field("maxPosition", &z_enemyFollowPlayer::maxPosition);
    r.field("player", &z_enemyFollowPlayer::player);
    r.field("rangeXMax", &z_enemyFollowPlayer::rangeXMax);
    r.field("rangeXMin", &z_enemyFollowPlayer::rangeXMin);
    r.field("speed", &z_enemyFollowPlayer::speed);
    r.field("AnimatorObject", &z_enemyFollowPlayer::AnimatorObject);
    r.field("animator", &z_enemyFollowPlayer::animator);
    r.field("nomeAnimazione", &z_enemyFollowPlayer::nomeAnimazione);
    r.field("speedAnimation", &z_enemyFollowPlayer::speedAnimation);
    r.field("is3d_Animation_type", &z_enemyFollowPlayer::is3d_Animation_type);
    r.field("isAttaccoInAzioneSword", &z_enemyFollowPlayer::isAttaccoInAzioneSword);
    r.field("ripartenzaAnimazione", &z_enemyFollowPlayer::ripartenzaAnimazione);
    r.field("isIdleAzionato", &z_enemyFollowPlayer::isIdleAzionato);
    r.field("roateLeft", &z_enemyFollowPlayer::roateLeft);
    r.field("isBoss", &z_enemyFollowPlayer::isBoss);
    r.field("BossCollider", &z_enemyFollowPlayer::BossCollider);
    r.field("isReapetAttaccoEnable", &z_enemyFollowPlayer::isReapetAttaccoEnable);
    r.method("settaPauseMove", &z_enemyFollowPlayer::settaPauseMove);
    r.method("settaMin", &z_enemyFollowPlayer::settaMin);
    r.method("settaMax", &z_enemyFollowPlayer::settaMax);
    r.method("bossColliderAndBarrierEnable", &z_enemyFollowPlayer::bossColliderAndBarrierEnable);
    r.method("playFixedStandarEnemyFirst", &z_enemyFollowPlayer::playFixedStandarEnemyFirst);
    // ---- walking and turning
    r.method("enableRoateLEFT", &z_enemyFollowPlayer::enableRoateLEFT);
    r.method("enableRoateRIGHT", &z_enemyFollowPlayer::enableRoateRIGHT);
    // ---- attack timer and reactions
    r.method("restartMove", &z_enemyFollowPlayer::restartMove);
    r.method("CancelnvokeRepeatFire", &z_enemyFollowPlayer::CancelnvokeRepeatFire);
    r.method("stopRipetizioniColpo", &z_enemyFollowPlayer::stopRipetizioniColpo);
    // Binds the timer's name to ripetiSwordOnly, which is the call that cancelInvoke(kTimer) in
    // onEnable removes.
    r.method(z_enemyFollowPlayer::kTimer, &z_enemyFollowPlayer::ripetiSwordOnly);
    r.method("attaccoEnemy3dSwordOFF", &z_enemyFollowPlayer::attaccoEnemy3dSwordOFF);
    r.method("isInAttacoE", &z_enemyFollowPlayer::isInAttacoE);
    r.method("wakeIdleAfterDelay", &z_enemyFollowPlayer::wakeIdleAfterDelay);
    r.method("enemy3dColpito", &z_enemyFollowPlayer::enemy3dColpito);
    r.method("enemy3dColpitoBoss", &z_enemyFollowPlayer::enemy3dColpitoBoss);
    r.method("restartFire", &z_enemyFollowPlayer::restartFire);
    r.method("attaccoRestartIniziale", &z_enemyFollowPlayer::attaccoRestartIniziale);
    r.method("CancelInvokeRipetiSwordOnly", &z_enemyFollowPlayer::CancelInvokeRipetiSwordOnly);
    // The cast picks the overload without arguments; the bare name of an overloaded method would
    // be ambiguous here.
    r.method("invocaRipetizioneColpo", static_cast<void (z_enemyFollowPlayer::*)()>(&z_enemyFollowPlayer::invocaRipetizioneColpo));
}
