/*
 * Sorts what enters the shield by tag and blade type: the hero's body kills him, his own shield is
 * pushed back, and a blade is repelled and costs a shield point. The points are copied from the
 * enemy at awake and counted here; the enemy hears of it only when the last one goes.
 */
#include "enemies/CollisionShieldEnemy.h"

#include "destruction/ExplosionThread.h"
#include "destruction/z_SchizzoDiSangue.h"
#include "enemies/EnemyColpito.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {

constexpr float kShieldPushForce = 1000;
constexpr float kShieldPushForceTurned = 1200;
constexpr float kShieldPushSpeed = 50;
constexpr float kShieldBladeForce = 900;

}  // namespace

void CollisionShieldEnemy::awake() {
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
    // Overwrites the scene's shieldPoint once; without an enemy or its EnemyColpito the scene
    // value stays.
    if (engine::SceneObject* enemy = enemyRiferimento.get())
        if (auto* damage = enemy->getComponent<EnemyColpito>()) shieldPoint = damage->shieldEnemy;
    threadExp = std::make_shared<ExplosionThread>(player.get());
}

void CollisionShieldEnemy::spostamentoCorpo() {
    if (CharacterMove* hero = player.get()) hero->DistruggiPlayer();
}

void CollisionShieldEnemy::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag("CollisionTagPlayer")) {
        spostamentoCorpo();
        return;
    }
    CharacterMove* hero = player.get();
    if (!hero) return;
    engine::Rigidbody2D* body = hero->rb.get();
    if (other.compareTag("shield")) {
        if (body) {
            // haRuotato picks the side: pushed towards positive x when set, towards negative x
            // otherwise.
            if (hero->haRuotato) {
                body->addForce({kShieldPushForceTurned, 0});
                body->setVelocity({kShieldPushSpeed, 0});
            } else {
                body->addForce({-kShieldPushForce, 0});
                body->setVelocity({-kShieldPushSpeed, 0});
            }
        }
        return;
    }
    const engine::Ref<engine::Collider> blade = &other;
    const bool electric = zStaticUtils::isSpadaElectric(blade);
    // Anything that is neither kind of blade is ignored from here on.
    if (!electric && !zStaticUtils::isSpada(blade)) return;
    if (electric && threadExp) threadExp->exp_grey(other.object().position(), 0, 0);
    // The hero is halted before the push, so his own walking does not work against it.
    hero->speed = 0;
    hero->AnimazioneWalk(0);
    if (body) body->addForce({hero->haRuotato ? kShieldBladeForce : -kShieldBladeForce, 0});
    engine::SceneObject* enemy = enemyRiferimento.get();
    // With no enemy assigned, blades still bounce but wear nothing down.
    if (!enemy) return;
    shieldPoint -= 1;
    // Only the hit that lands exactly on 0 breaks the shield: from 3 the count runs 2, 1, 0. Later
    // hits go negative, so the break does not repeat.
    if (shieldPoint != 0) return;
    // Marks the break on the enemy's side, where the value is distinct from an ordinary count.
    if (auto* damage = enemy->getComponent<EnemyColpito>()) damage->shieldEnemy = kShieldJustBroken;
    if (engine::SceneObject* blood = braccioBloodPosition.get())
        if (auto* splash = blood->getComponent<z_SchizzoDiSangue>()) splash->schizzaSangue();
    if (engine::SceneObject* arms = volatileArms.get()) engine::SceneObject::destroy(arms);
}

ENGINE_REGISTER_COMPONENT(CollisionShieldEnemy, r) {
    r.field("braccioBloodPosition", &CollisionShieldEnemy::braccioBloodPosition);
    r.field("enemyRiferimento", &CollisionShieldEnemy::enemyRiferimento);
    r.field("volatileArms", &CollisionShieldEnemy::volatileArms);
    r.field("shieldPoint", &CollisionShieldEnemy::shieldPoint);
    r.method("spostamentoCorpo", &CollisionShieldEnemy::spostamentoCorpo);
}
