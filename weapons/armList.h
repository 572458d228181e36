#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "weapons/armModel.h"

// The weapon catalogue: the one list of weapon records for the whole run.
// Built in code on the first launch, otherwise refilled from the main save
// file by the save reader. Rows are shared with the equipped-weapon state.
//
// A save text that could not be read leaves a null row; every operation
// here skips null rows.
class armList {
public:
    inline static const std::string arm_magnum_sprite = "gun_sprite";

    std::vector<std::shared_ptr<armModel>> listArms;

    static armList* getInstance();

    // New-game catalogue: appends the 27 rows (does not clear the list).
    void inizializzaLista();
    // The rows from id 14 on; part of inizializzaLista.
    void addAmmoDaFuoco();

    // First row with that id, or null.
    std::shared_ptr<armModel> getArmsFromList(int nameS) const;
    // First row with that menu name, ignoring case, or null.
    std::shared_ptr<armModel> getArmSelectByList(std::string_view nameMenu) const;
    // Some row with exactly that menu name is owned.
    bool isComprataByNameMenu(std::string_view nameMenu) const;
    // Marks owned every row whose menu name equals the given row's exactly.
    void setIsComprataByNameMenu(const std::shared_ptr<armModel>& arma);
    // With comprata true, marks owned every row with that menu name, ignoring case.
    void aggiornaCompraArmaAndVisualizzazioni(bool comprata, std::string_view nomeArmaMenu);
    // Adds bullets to every row with exactly that menu name.
    void aggiornaBulletAndPrice(int bulletAdd, std::string_view nomeArmaMenu);
    // As aggiornaBulletAndPrice, and counts one ammunition video (the count
    // goes back to 0 when bullets were added).
    void aggiornaBulletAndVisualizzazioniBullet(int bulletAdd, std::string_view nomeArmaMenu);

    // The weapon (by id) already sits in a slot other than braccioSlezionato.
    bool verificaSeArmaPresenteInAltroBraccio(int braccioSlezionato, const std::shared_ptr<armModel>& arma) const;
    // Unequips whatever sits in the slot.
    void clearBraccio(int braccioSlezionato);
    void reset_selected_Arm(int selctArm);
    // Puts the weapon into slot 1, 2 or 3 and tells the equipped-weapon state
    // about firearm slots; false when the weapon sits in another slot (nothing
    // changes) or no row has its id (the slot stays cleared).
    bool setArmListByName(const std::shared_ptr<armModel>& arma, int arma1_arma2_o_swor);

    // "electric_sword_blue_sprite" -> "electric sword blue".
    static std::string changeCharacterFromName(std::string_view name);
    static int getMoneteInBaseAlCapitolo(int minChapter, int monenteValue);
    void copyArmInto(const std::shared_ptr<armModel>& daSovrascrivere, const std::shared_ptr<armModel>& daCopiare);

private:
    armList() = default;
    inline static armList* instance = nullptr;
};
