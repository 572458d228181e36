#include "enemies/EnemyColpito.h"

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

void EnemyColpito::setta_go_diamante_1(const engine::Ref<engine::SceneObject>& diamante) {
    go_diamante_1 = diamante;
    diamanteSelezionato = 1;
}

void EnemyColpito::setta_go_diamante_2(const engine::Ref<engine::SceneObject>& diamante) {
    go_diamante_2 = diamante;
    diamanteSelezionato = 2;
}

void EnemyColpito::setta_go_diamante_3(const engine::Ref<engine::SceneObject>& diamante) {
    go_diamante_3 = diamante;
    diamanteSelezionato = 3;
}

namespace {

CharacterMove& theHero() {
    CharacterMove* hero = zStaticUtils::getPlayer();
    if (!hero) throw engine::MissingReferenceError("no CharacterMove on \"Player\"");
    return *hero;
}

}  // namespace

void EnemyColpito::applicazioneForzaContrariaAlNemicoUP() {
    CharacterMove& hero = theHero();
    if (hero.getIsNuota()) return;
    PlayerInput& mover = hero.mover();
    mover.decrementaEnergiaAlPlayer();
    const float across = hero.object().position().x < object().position().x ? -20.0f : 20.0f;
    mover.impulseByAngle(hero.getDirectionWater(), across, 30);
}

void EnemyColpito::decrementaEnergiaSferaDiFuoco(int decrementa) {
    int damage = decrementa;
    if (theHero().getIsGiocoPalla()) damage += 50000;
    // Still to come: the hit flash, the equipped weapon's power for 0 and -1, and the death at the maximum.
    counterBulletOneHit += damage;
}

ENGINE_REGISTER_COMPONENT(EnemyColpito, r) {
    r.field("isBoss", &EnemyColpito::isBoss);
    r.field("isNoDiamante", &EnemyColpito::isNoDiamante);
    r.field("go_diamante_1", &EnemyColpito::go_diamante_1);
    r.field("go_diamante_2", &EnemyColpito::go_diamante_2);
    r.field("go_diamante_3", &EnemyColpito::go_diamante_3);
    r.field("diamanteSelezionato", &EnemyColpito::diamanteSelezionato);
    r.method("setta_go_diamante_1", &EnemyColpito::setta_go_diamante_1);
    r.method("setta_go_diamante_2", &EnemyColpito::setta_go_diamante_2);
    r.method("setta_go_diamante_3", &EnemyColpito::setta_go_diamante_3);
    r.field("meshEnemy", &EnemyColpito::meshEnemy);
    r.field("counterBulletOneHit", &EnemyColpito::counterBulletOneHit);
    r.field("isBossMorto", &EnemyColpito::isBossMorto);
    r.method("applicazioneForzaContrariaAlNemicoUP", &EnemyColpito::applicazioneForzaContrariaAlNemicoUP);
    r.method("decrementaEnergiaSferaDiFuoco", &EnemyColpito::decrementaEnergiaSferaDiFuoco);
}
