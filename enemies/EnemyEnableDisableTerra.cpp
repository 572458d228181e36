/*
 * Switches a walking enemy on and off by the hero's x. Start finds the hero and books a delayed
 * bind, which copies the enemy's patrol range, widens it and puts the enemy to sleep. From then on
 * each fixed step compares the wanted state with the current one. This component must sit on
 * another object than the enemy, or it would switch itself off too.
 */
#include "enemies/EnemyEnableDisableTerra.h"

#include "enemies/z_enemyFollowPlayer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

void EnemyEnableDisableTerra::start() {
    player = zStaticUtils::getPlayer();
    invoke("recuperaInformazioniDealy", kBindDelay);
}

void EnemyEnableDisableTerra::recuperaInformazioniDealy() {
    engine::SceneObject* enemy = nemicoDaAttivareDisattivare.get();
    z_enemyFollowPlayer* brain = enemy ? enemy->getComponent<z_enemyFollowPlayer>() : nullptr;
    if (!brain) return;
    scriptAgganciato = brain;
    // A patrol from 100 to 200 becomes a range from 35 to 265.
    rangeXMax = brain->rangeXMax + kWiden;
    rangeXMin = brain->rangeXMin - kWiden;
    enemy->setActive(false);
    isInformazioniRecuperate = true;
}

void EnemyEnableDisableTerra::fixedUpdate() {
    // A destroyed enemy leaves the reference missing: the gate has ended.
    z_enemyFollowPlayer* brain = scriptAgganciato.get();
    if (!brain) return;
    engine::SceneObject& enemy = brain->object();
    const bool r = isINRANGE();
    // Calls setActive only on a change, not at every step.
    if (r != enemy.activeSelf()) enemy.setActive(r);
}

bool EnemyEnableDisableTerra::isINRANGE() const {
    CharacterMove* hero = player.get();
    // Until the bind has run the range is still 0 to 0, so the answer is false.
    if (!hero || !isInformazioniRecuperate) return false;
    const float x = hero->object().position().x;
    return rangeXMin < x && x < rangeXMax;
}

ENGINE_REGISTER_COMPONENT(EnemyEnableDisableTerra, r) {
    r.field("nemicoDaAttivareDisattivare", &EnemyEnableDisableTerra::nemicoDaAttivareDisattivare);
    r.field("scriptAgganciato", &EnemyEnableDisableTerra::scriptAgganciato);
    r.field("player", &EnemyEnableDisableTerra::player);
    r.field("rangeXMax", &EnemyEnableDisableTerra::rangeXMax);
    r.field("rangeXMin", &EnemyEnableDisableTerra::rangeXMin);
    r.field("isInformazioniRecuperate", &EnemyEnableDisableTerra::isInformazioniRecuperate);
    r.method("recuperaInformazioniDealy", &EnemyEnableDisableTerra::recuperaInformazioniDealy);
}
