/*
 * Narrows trigger contacts to one tag and passes the collider to the EnemyColpito of the
 * referenced boss, which does the damage; without either, nothing happens.
 */
#include "enemies/EnemyCollider.h"

#include "enemies/EnemyColpito.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"

void EnemyCollider::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("bullet_pistol_one")) return;
    if (engine::SceneObject* boss = enemyBossScorpione.get())
        if (auto* damage = boss->getComponent<EnemyColpito>()) damage->colpitoDaProiettile(other);
}

ENGINE_REGISTER_COMPONENT(EnemyCollider, r) { r.field("enemyBossScorpione", &EnemyCollider::enemyBossScorpione); }
