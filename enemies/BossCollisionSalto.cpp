/*
 * Moves the box with its target on each physics step and reacts to electric blades entering it.
 * Such a blade first tries to raise the barrier and then throws sparks, whether or not the barrier
 * went up. The barrier is raised and dropped by switching its box collider, and a named timer does
 * the dropping. Sparks come from one ExplosionThread that is kept for the component's life.
 */
#include "enemies/BossCollisionSalto.h"

#include "destruction/ExplosionThread.h"
#include "enemies/EnemyColpito.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

namespace {
constexpr float kBossBarrierMargin = 0.1f;
constexpr float kBossSparkRise = 2;

// Switches only the collider, so the object itself stays active; a null object or one without a
// box is ignored.
void bossBoxOn(engine::SceneObject* o, bool on) {
    if (!o) return;
    if (auto* box = o->getComponent<engine::BoxCollider>()) box->setEnabled(on);
}
}  // namespace

void BossCollisionSalto::start() {
    expThread = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
    // The barrier starts down and waits for the first strike that raises it.
    if (Barriera) bossBoxOn(Barriera.get(), false);
}

void BossCollisionSalto::fixedUpdate() {
    if (!followTargetXyNOZ) return;
    const engine::Vector3 p = followTargetXyNOZ->position();
    // Follows x and y only; z is held at 0 whatever the target's depth.
    object().setPosition({p.x, p.y + scosatamentoY, 0});
}

void BossCollisionSalto::onTriggerEnter(engine::Collider& other) {
    if (!zStaticUtils::isSpadaElectric(&other)) return;
    azionaBarriera();
    scintilla(0, 0, 0);
}

void BossCollisionSalto::azionaBarriera() {
    if (!enemyColpito || !Barriera) return;
    auto* boss = enemyColpito->getComponent<EnemyColpito>();
    // Outside the boss's unhittable state the strike leaves the barrier, and a running timer,
    // untouched.
    if (!boss || !boss->isBossAnimazioneNonColpibile()) return;
    bossBoxOn(Barriera.get(), true);
    // A later strike moves the end: the barrier drops 3.1 s after the last one.
    cancelInvoke("disableBarriera");
    invoke("disableBarriera", barrieraDuration + kBossBarrierMargin);
}

void BossCollisionSalto::disableBarriera() { bossBoxOn(Barriera.get(), false); }

void BossCollisionSalto::eanbleBoxCollider() { bossBoxOn(&object(), true); }

void BossCollisionSalto::disableBoxCollider() { bossBoxOn(&object(), false); }

ExplosionThread& BossCollisionSalto::catalogue() {
    // Covers a call to scintilla that comes before start has made the object.
    if (!expThread) expThread = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
    return *expThread;
}

bool BossCollisionSalto::scintilla(float scostamento1, float scostamento2, float offestY) {
    ExplosionThread& exp = catalogue();
    const engine::Vector3 p = object().position();
    // This blue spark appears for every strike, even with no sword equipped or no matching row.
    exp.exp_blue(p, scostamento1, offestY);
    const auto& sword = armSelect::getInstance()->Arm_sword();
    if (!sword) return false;
    // The switch picks which effect is drawn twice, the second one 2 units higher. Row 431 with
    // all offsets 0 gives blue and red at the contact height, then red at 2. Cases that leave pair
    // null return inside the switch, so the calls below it have a target.
    void (ExplosionThread::*pair)(engine::Vector3, float, float) = nullptr;
    switch (sword->Name1()) {
        case 430:
            // The first blue spark is already out, so this row adds only the upper one.
            exp.exp_blue(p, scostamento2, offestY + kBossSparkRise);
            return true;
        case 431:
        case 432: pair = &ExplosionThread::exp_red; break;
        case 433: pair = &ExplosionThread::exp_green; break;
        case 446: pair = &ExplosionThread::exp_yellow_big; break;
        case 445: pair = &ExplosionThread::exp_grey; break;
        case 447: pair = &ExplosionThread::exp_yellow; break;
        default: return false;
    }
    (exp.*pair)(p, scostamento1, offestY);
    (exp.*pair)(p, scostamento2, offestY + kBossSparkRise);
    return true;
}

ENGINE_REGISTER_COMPONENT(BossCollisionSalto, r) {
    r.field("enemyColpito", &BossCollisionSalto::enemyColpito);
    r.field("Barriera", &BossCollisionSalto::Barriera);
    r.field("scosatamentoY", &BossCollisionSalto::scosatamentoY);
    r.field("followTargetXyNOZ", &BossCollisionSalto::followTargetXyNOZ);
    r.method("azionaBarriera", &BossCollisionSalto::azionaBarriera);
    // This name must stay equal to the string given to invoke, or the barrier would not drop.
    r.method("disableBarriera", &BossCollisionSalto::disableBarriera);
    r.method("eanbleBoxCollider", &BossCollisionSalto::eanbleBoxCollider);
    r.method("disableBoxCollider", &BossCollisionSalto::disableBoxCollider);
}
