/*
 * Turns contact with the box into harm for the hero, and arc hits on it into harm for the enemy.
 * The hero's two components are looked up once at start and both are needed for a contact to
 * count.
 */
#include "enemies/BoxColliderDiContorno.h"

#include "enemies/EnemyColpito.h"
#include "engine/lightning_arc.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

static constexpr float kOutlineBoxLift = 30;

void BoxColliderDiContorno::start() {
    player = zStaticUtils::getPlayerInput();
    p = zStaticUtils::getPlayer();
}

// Every physics step of the contact, so a hero who stays inside keeps losing health.
void BoxColliderDiContorno::onTriggerStay(engine::Collider& other) {
    CharacterMove* hero = p.get();
    PlayerInput* mover = player.get();
    if (!hero || !mover || !other.compareTag(z_nomi::collison_player3d)) return;
    // Returning here spares a diving hero both the health loss and the lift.
    if (hero->isSferaDifuocoInAzione_XTASTO) return;
    mover->decrementaEnergiaAlPlayer();
    mover->impulseByAngle(hero->getDirectionWater(), 0, kOutlineBoxLift);
}

void BoxColliderDiContorno::VolmarnHit(const engine::LightningArcHit& hit) {
    (void)hit;
    engine::SceneObject* enemy = enemyCollider.get();
    if (!enemy) return;
    // The enemy gets a null argument, so its damage cannot depend on the arc's hit record.
    if (auto* damage = enemy->getComponent<EnemyColpito>()) damage->VolmarnHit(nullptr);
}

ENGINE_REGISTER_COMPONENT(BoxColliderDiContorno, r) {
    r.field("enemyCollider", &BoxColliderDiContorno::enemyCollider);
    r.method("VolmarnHit", &BoxColliderDiContorno::VolmarnHit);
}
