/*
 * Shoves the hero away from the blade when his body enters the trigger with the shield up; a
 * contact without it does nothing here. The impulse goes through the PlayerInput on the object the
 * hero hands out, and a missing link in that chain drops the push.
 */
#include "enemies/SwordEnemy.h"

#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

static constexpr float kSwordEnemyPush = 45;

void SwordEnemy::start() { player = zStaticUtils::getPlayer(); }

void SwordEnemy::onTriggerEnter(engine::Collider& other) {
    CharacterMove* hero = player.get();
    if (hero && other.compareTag(z_nomi::collison_player3d) && hero->IsInShield()) applicazioneForzaContrariaAlNemico();
}

void SwordEnemy::applicazioneForzaContrariaAlNemico() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    engine::SceneObject* p = hero->getPInput();
    auto* mover = p ? p->getComponent<PlayerInput>() : nullptr;
    if (!mover) return;
    // Hero at x 4 and blade at x 6 gives -45; at equal x he counts as on the right and gets +45.
    const bool heroLeft = hero->object().position().x < object().position().x;
    mover->impulseByAngle(hero->getDirectionWater(), heroLeft ? -kSwordEnemyPush : kSwordEnemyPush, 0);
}

ENGINE_REGISTER_COMPONENT(SwordEnemy, r) {
    r.method("applicazioneForzaContrariaAlNemico", &SwordEnemy::applicazioneForzaContrariaAlNemico);
}
