/*
 * Releases a timed burst of enemy bullets. A burst opens from start, from a revival or from
 * lanciaColpiAfterEsplosione; each way fixes posizioneDiPartenza and then calls istanziaColpi,
 * which starts one routine per usable bullet entry. When its delay is over, a routine takes a copy
 * through burstBullet, aims it, places it and sets its speed. enemyAnim3dSet and player are read
 * at that moment, so they must be set by then. onDisable stops the bullets that are still waiting.
 */
#include "enemies/MultiEnemyBullet.h"

#include "enemies/EnemyBullet.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "player/CharacterMove.h"
#include "utils/PoolerList.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr float kMultiBurstRise = 2;
}  // namespace

void MultiEnemyBullet::start() {
    poolerList = SceneObject::findWithTag(PoolerList::tag_pooler);
    burstPending_ = false;
    if (!isExplosionFinaleMultipla) beginShotBurst();
}

void MultiEnemyBullet::onEnable() {
    // Start ran in an earlier life: a revived copy is placed by its firer
    // after this call, so its burst begins at its next step.
    if (hasStarted() && !isExplosionFinaleMultipla) burstPending_ = true;
}

// A disabled object must release nothing more, neither a revival still waiting nor bullets still
// in their delay.
void MultiEnemyBullet::onDisable() {
    burstPending_ = false;
    stopAllCorutine();
}

void MultiEnemyBullet::fixedUpdate() {
    if (burstPending_) {
        burstPending_ = false;
        beginShotBurst();
    }
}

// Whichever step comes first after a revival opens the burst; the cleared flag makes the other do
// nothing.
void MultiEnemyBullet::update() { fixedUpdate(); }

void MultiEnemyBullet::beginShotBurst() {
    player = zStaticUtils::getPlayer();
    const Vector3 p = object().position();
    // Fixed for the whole burst: late bullets still start here even if the object has moved on,
    // unless isStart1ProiectPos is set.
    posizioneDiPartenza = {p.x, p.y, 0};
    istanziaColpi();
}

void MultiEnemyBullet::lanciaColpiAfterEsplosione(Vector3 posizionamento, const Ref<SceneObject>& padre) {
    padreFather = padre;
    player = zStaticUtils::getPlayer();
    // An explosion at (3, 1) starts its burst at (3, 3).
    posizioneDiPartenza = {posizionamento.x, posizionamento.y + kMultiBurstRise, 0};
    istanziaColpi();
}

// The lists run in parallel: entry i of each belongs to bullet i. With three bullets and two
// delays, the third is skipped and the others still fire. The angle list may be empty as a whole,
// but once it has entries a bullet beyond its end is skipped too.
void MultiEnemyBullet::istanziaColpi() {
    if (l_bullet.empty()) return;
    bool warned = false;
    for (std::size_t i = 0; i < l_bullet.size(); ++i) {
        const bool angled = !l_angle_rotation.empty();
        if (i >= l_delay_start.size() || i >= l_exp.size() || i >= l_speed_bullet.size() ||
            (angled && i >= l_angle_rotation.size())) {
            if (!warned)
                engine::Log::warning(describe() + ": its lists are shorter than l_bullet; bullets without settings are skipped");
            warned = true;
            continue;
        }
        const float angle = angled ? l_angle_rotation[i] : noAngle;
        listaCorutine.push_back(
            startRoutine(sparaColpo1WithDelay(l_bullet[i], l_delay_start[i], l_exp[i], l_speed_bullet[i], angle)));
    }
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references into the lists could dangle during the wait.
engine::Routine MultiEnemyBullet::sparaColpo1WithDelay(Ref<SceneObject> gObject, float delayTime,
                                                       Ref<SceneObject> expStartColpo, float speedBullet,
                                                       float angle) {
    if (!gObject) co_return;
    co_await engine::wait::seconds(delayTime);
    if (angle != noAngle) {
        afterWaitSecondWithAngle(gObject, expStartColpo, speedBullet, angle);
    } else {
        afterWaitSecond(gObject, expStartColpo, speedBullet);
    }
}

// The hero's place is read after the delay, so each bullet aims at where the hero stands on its
// release. From a start at (0, 3) to a hero at (4, 0) the direction is (4, -3).
void MultiEnemyBullet::afterWaitSecond(const Ref<SceneObject>& gObject, const Ref<SceneObject>& expStartColpo,
                                       float speedBullet) {
    EnemyBullet* bullet = burstBullet(gObject);
    if (!bullet) return;
    SceneObject* copy = &bullet->object();
    const Vector3 hero = player->object().position();
    bullet->setDirectionWithEnemy(hero.x - posizioneDiPartenza.x, hero.y - posizioneDiPartenza.y, enemyAnim3dSet);
    // Only the position depends on isStart1ProiectPos; the direction is still measured from
    // posizioneDiPartenza.
    const Vector3 at = isStart1ProiectPos ? zStaticUtils::settaPosizioneXYEnemyBullet(&object()) : posizioneDiPartenza;
    copy->setPosition(at);
    if (SceneObject* effect = getPoolObject(expStartColpo)) {
        effect->setPosition(at);
        zStaticUtils::instanziaExpObjectOffsetInterno(effect);
    }
    bullet->speed = speedBullet;
}

void MultiEnemyBullet::afterWaitSecondWithAngle(const Ref<SceneObject>& gObject,
                                                const Ref<SceneObject>& expStartColpo, float speedBullet,
                                                float angleS) {
    EnemyBullet* bullet = burstBullet(gObject);
    if (!bullet) return;
    SceneObject* copy = &bullet->object();
    const Vector3 hero = player->object().position();
    // The angle counts only in a final burst or for a bullet with MEB_is_rotationAngle; other
    // bullets aim at the hero even though an angle is listed.
    if (isExplosionFinaleMultipla || bullet->MEB_is_rotationAngle) {
        bullet->setRotationWhitEnem(angleS, enemyAnim3dSet, speedBullet);
    } else {
        bullet->setDirectionWithEnemy(hero.x - posizioneDiPartenza.x, hero.y - posizioneDiPartenza.y, enemyAnim3dSet);
    }
    copy->setPosition(isStart1ProiectPos ? zStaticUtils::settaPosizioneXYEnemyBullet(&object()) : posizioneDiPartenza);
    bullet->speed = speedBullet;
    // In this form the start effect always shows at the start point.
    if (SceneObject* effect = getPoolObject(expStartColpo)) {
        effect->setPosition(posizioneDiPartenza);
        zStaticUtils::instanziaExpObjectOffsetInterno(effect);
    }
}

// Shooter and hero are tested before a copy is taken, so none is left unaimed for lack of them,
// and callers can use player once a bullet is returned.
EnemyBullet* MultiEnemyBullet::burstBullet(const Ref<SceneObject>& gObject) {
    if (!enemyAnim3dSet || !player) return nullptr;
    SceneObject* copy = getPoolObject(gObject);
    if (!copy) return nullptr;
    auto* bullet = copy->getComponent<EnemyBullet>();
    if (!bullet) engine::Log::error(describe() + ": the burst bullet '" + copy->name() + "' carries no EnemyBullet");
    return bullet;
}

SceneObject* MultiEnemyBullet::getPoolObject(const Ref<SceneObject>& gObjectSeNonLoTrovo) {
    if (!gObjectSeNonLoTrovo) return nullptr;
    // poolerList is passed on only if the tagged object carries a Quarnel; otherwise an empty
    // reference goes in its place.
    SceneObject* holder = poolerList.get();
    // Always a copy: the template itself never flies.
    return zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(
        gObjectSeNonLoTrovo, holder && holder->getComponent<Quarnel>() ? poolerList : Ref<SceneObject>());
}

void MultiEnemyBullet::stopAllCorutine() {
    // Clearing the handles keeps the list from growing over the object's lives.
    for (engine::RoutineHandle& h : listaCorutine) h.stop();
    listaCorutine.clear();
    // The shot routines are the component's only routines.
    stopAllRoutines();
}

ENGINE_REGISTER_COMPONENT(MultiEnemyBullet, r) {
    r.field("isExplosionFinaleMultipla", &MultiEnemyBullet::isExplosionFinaleMultipla);
    r.field("isStart1ProiectPos", &MultiEnemyBullet::isStart1ProiectPos);
    r.field("enemyAnim3dSet", &MultiEnemyBullet::enemyAnim3dSet);
    r.field("l_bullet", &MultiEnemyBullet::l_bullet);
    r.field("l_delay_start", &MultiEnemyBullet::l_delay_start);
    r.field("l_exp", &MultiEnemyBullet::l_exp);
    r.field("l_speed_bullet", &MultiEnemyBullet::l_speed_bullet);
    r.field("l_angle_rotation", &MultiEnemyBullet::l_angle_rotation);
    r.method("istanziaColpi", &MultiEnemyBullet::istanziaColpi);
    r.method("stopAllCorutine", &MultiEnemyBullet::stopAllCorutine);
}
