/*
 * Keeps a list of weapon models with their ids and hides those not selected. recuperaArmi must run
 * first, since spegniOggettiAttivi walks only the list it fills. Nothing here activates a model,
 * so the chosen one has to be shown by other means.
 */
#include "weapons/SpegniArmaNonAttiva.h"

#include <string>

#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

void SpegniArmaNonAttiva::recuperaArmi(const engine::Ref<engine::SceneObject>& object_animation_Fire) {
    // The list order: rifle demolition before the bazooka, unlike the fields.
    struct Slot {
        GameobjectTaggo* record;
        const std::string* childName;
        int id;
    };
    const Slot slots[] = {
        {&go_MachineGun331, &z_nomi::goMachineGun331, 18},
        {&go_ArmaViola, &z_nomi::goArmaViola, 22},
        {&go_Black_double_laser, &z_nomi::goBlack_double_laser, 24},
        {&go_Rifle_laser, &z_nomi::goRifle_laser, 21},
        {&go_Rifle_demolition, &z_nomi::goRifle_demolition, 20},
        {&go_Bazooka, &z_nomi::goBazooka, 23},
        {&go_Pistol_granade, &z_nomi::goPistol_granade, 19},
        {&go_Pistol_green, &z_nomi::goPistol_green, 17},
        {&go_Pistol_dark, &z_nomi::goPistol_dark, 16},
        {&go_Machin_gun_laser, &z_nomi::goMachin_gun_laser, 15},
        {&go_Launcher_granade, &z_nomi::goLauncher_granade, 12},
        {&go_Fucile_militare, &z_nomi::goFucile_militare, 11},
        {&go_DoublePistol, &z_nomi::goDoublePistol, 4},
    };
    // The list stores copies, so each record must be complete before it is pushed. A second call
    // would append all 13 again.
    for (const Slot& s : slots) {
        s.record->gameGo = zStaticUtils::getChildFromName(object_animation_Fire, *s.childName);
        s.record->tag_special = s.id;
        litaArmi.push_back(*s.record);
    }
}

void SpegniArmaNonAttiva::spegniOggettiAttivi(int armaSelzionata) {
    for (const GameobjectTaggo& arma : litaArmi) {
        // Id 18 spares only the MachineGun331 model; an id not in the list hides every model
        // found.
        if (arma.tag_special == armaSelzionata) continue;
        if (engine::SceneObject* model = arma.gameGo.get()) model->setActive(false);
    }
}

ENGINE_REGISTER_COMPONENT(SpegniArmaNonAttiva, r) {
    r.method("spegniOggettiAttivi", &SpegniArmaNonAttiva::spegniOggettiAttivi);
}
