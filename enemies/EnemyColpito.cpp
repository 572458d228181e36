#include "enemies/EnemyColpito.h"

#include "engine/scene_object.h"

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
}
