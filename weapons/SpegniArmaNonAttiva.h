#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// Hides the models of the firearms not in hand, among the children of the
// hero's fire-animation object. The hero makes it by plain construction
// when a level starts and keeps it; it never shows a model itself.
class SpegniArmaNonAttiva : public engine::Component {
public:
    // One managed model and the weapon id it shows.
    struct GameobjectTaggo {
        engine::Ref<engine::SceneObject> gameGo;
        int tag_special = 0;
    };

    // Looks the 13 models up among object_animation_Fire's direct children
    // (first name containing the model's text, ignoring case) and appends
    // their records in a fixed order; a model not found stays missing.
    void recuperaArmi(const engine::Ref<engine::SceneObject>& object_animation_Fire);
    // Switches off every managed model whose id differs from the selected one.
    void spegniOggettiAttivi(int armaSelzionata);

    const std::vector<GameobjectTaggo>& getListaArmi() const { return litaArmi; }

private:
    std::vector<GameobjectTaggo> litaArmi;
    GameobjectTaggo go_MachineGun331;
    GameobjectTaggo go_ArmaViola;
    GameobjectTaggo go_Black_double_laser;
    GameobjectTaggo go_Rifle_laser;
    GameobjectTaggo go_Bazooka;
    GameobjectTaggo go_Rifle_demolition;
    GameobjectTaggo go_Pistol_granade;
    GameobjectTaggo go_Pistol_green;
    GameobjectTaggo go_Pistol_dark;
    GameobjectTaggo go_Machin_gun_laser;
    GameobjectTaggo go_Launcher_granade;
    GameobjectTaggo go_Fucile_militare;
    GameobjectTaggo go_DoublePistol;
};
