/*
 * Fills the end-of-level panel each time it is enabled. The scene name and the coins picked up in
 * the session give a star count, kept in numeroStelletteCorrenti, and the gift, star and medal
 * steps all read it. wireElements has to come first, since it finds the level row, sprites, texts
 * and images the later steps use. Payment follows, and the claim flags and wallet are saved after
 * they change.
 */
#include "shell/ui/BonusPanel.h"

#include <array>
#include <string>
#include <type_traits>

#include "engine/scene_object.h"
#include "engine/ui.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "weapons/armList.h"

namespace {

// The weapon names go to armList to mark the gift bought, the picture names to the sprite
// resources; row is an index into LevelList's listLevel.
struct BonusGift {
    int row;
    const char* blade;
    const char* bladePicture;
    const char* firearm;
    const char* firearmPicture;
};

// Rows count from 0, so 4 is the fifth entry of listLevel and 9 the tenth. Reordering the level
// table moves the gifts to other levels.
constexpr std::array<BonusGift, 2> kBonusGifts{{
    {4, "hammer magic", "regalo_hammer_magic", "launcher granade", "regalo_launch_Granade"},
    {9, "samurai sword", "regalo_samurai_sword", "rifle laser", "regalo_rifle_laser"},
}};

void bonusShow(const engine::Ref<engine::Image>& image, bool on) {
    if (engine::Image* i = image.get()) i->object().setActive(on);
}

// Claims the bonus of `stars` and every lower one, as a paid bonus is claimed.
void bonusClaim(LevelModel& row, int stars) {
    // Separate tests rather than an else chain, so that lower bonuses are claimed too: 2 stars set
    // flags 2 and 1 and leave flag 3 open.
    if (stars >= 3) row.isBonusStar3 = true;
    if (stars >= 2) row.isBonusStar2 = true;
    if (stars >= 1) row.isBonusStar1 = true;
}

// The first object of that name in the panel's tree, inactive ones included.
engine::SceneObject* bonusInTree(engine::SceneObject& root, const std::string& name) {
    // Depth first: a child's whole subtree is searched before its next sibling. The root's own
    // name is not tested.
    for (engine::SceneObject* child : root.children()) {
        if (!child) continue;
        if (child->name() == name) return child;
        if (engine::SceneObject* deeper = bonusInTree(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

// By object name in the scene, or in the panel's own tree: while the panel is
// being shown its children are not yet active, and a scene-wide look-up
// cannot see them.
template <class T>
T* BonusPanel::element(const std::string& name) {
    T* found = nullptr;
    // Anything but Text takes the image look-up, so T can only be Text or Image.
    if constexpr (std::is_same_v<T, engine::Text>) found = z_UiUtils::getTextFromUI(name);
    else found = z_UiUtils::getImageFromUI(name);
    if (found) return found;
    engine::SceneObject* own = bonusInTree(object(), name);
    return own ? own->getComponentInChildren<T>(true) : nullptr;
}

void BonusPanel::onEnable() {
    // The empty-star sprite doubles as the mark that wiring is done. While it is null, wiring is
    // repeated on the next enable.
    if (!sprite_go_star_empty) wireElements();
    const std::string scene = zStaticUtils::getSceneName();
    LevelList* table = LevelList::getInstance();
    MoneyScript* wallet = MoneyScript::getInstance();
    numeroStelletteCorrenti = table->getNumeroStelleCorrenti(scene, wallet->moneteInSessione);
    // Needs the star count set just above, and grants the weapons before the final Save.
    settaArmiBonus();
    setta_Numero_Stelle_e_medaglia();

    const int bonus = table->getNumeroMoneteInBaseAlBonusStelletta(scene, wallet->moneteInSessione);
    // A result below 1 means nothing to pay: the wallet and the claim flags stay as they are and
    // the bonus texts show 0.
    const int paid = bonus >= 1 ? bonus : 0;
    if (paid > 0) {
        wallet->addCoins(paid);
        // A paid bonus is claimed, so that a replay with the same stars pays nothing.
        if (livello_e_specifiche) {
            bonusClaim(*livello_e_specifiche, numeroStelletteCorrenti);
            Save_Load::getInstance()->SaveLevel();
        }
    }
    zStaticUtils::updateTextCoins(z_UiUtils::getTextCoinsWhiteFromCanvas(), z_UiUtils::getTextFromUI("Text_blue"),
                                  z_UiUtils::getTextFromUI("Text_red"));
    settaTextMonete(paid);
    // Runs even when nothing was paid, since a gift may have been granted.
    Save_Load::getInstance()->Save();
}

void BonusPanel::wireElements() {
    livello_e_specifiche = LevelList::getInstance()->getLivelloInBaseAlNome(zStaticUtils::getSceneName());
    sprite_go_medaglia_1 = zStaticUtils::getSpriteFromGameObject(go_medaglia_1);
    sprite_go_medaglia_2 = zStaticUtils::getSpriteFromGameObject(go_medaglia_2);
    sprite_go_medaglia_3 = zStaticUtils::getSpriteFromGameObject(go_medaglia_3);
    sprite_go_star_empty = zStaticUtils::getSpriteFromGameObject(go_star_empty);
    sprite_go_star_full = zStaticUtils::getSpriteFromGameObject(go_star_full);
    bonus_text_white = element<engine::Text>("bonus_text_white");
    bonus_text_blue = element<engine::Text>("bonus_text_blue");
    bonus_text_red = element<engine::Text>("bonus_text_red");
    bonus_medaglia = element<engine::Image>("bonus_medaglia");
    bonus_star1 = element<engine::Image>("bonus_star1");
    bonus_star2 = element<engine::Image>("bonus_star2");
    bonus_star3 = element<engine::Image>("bonus_star3");
    bonus_arma_1_regalo = element<engine::Image>("bonus_arma_1_regalo");
    bonus_arma_2_regalo = element<engine::Image>("bonus_arma_2_regalo");
    // Both gift pictures start hidden; settaArmiBonus shows the ones that were given.
    bonusShow(bonus_arma_1_regalo, false);
    bonusShow(bonus_arma_2_regalo, false);
}

void BonusPanel::onClickOk() { object().setActive(false); }

void BonusPanel::settaArmiBonus() {
    if (!livello_e_specifiche) return;
    // Fetching the picture is also what marks the weapon bought, so this call has an effect even
    // before the star count is looked at. On a level without a gift it returns null.
    std::shared_ptr<engine::Sprite> blade = get_regalo_arma_spada_in_base_al_livello();
    // Three stars add the firearm in the second picture beside the blade in the first; with fewer
    // stars only the blade is shown.
    if (numeroStelletteCorrenti >= 3) {
        std::shared_ptr<engine::Sprite> firearm = get_regalo_arma_da_fuoco_in_base_al_livello();
        if (!firearm) return;
        z_UiUtils::settaImmagine(bonus_arma_2_regalo, firearm);
        bonusShow(bonus_arma_2_regalo, true);
        if (blade) {
            z_UiUtils::settaImmagine(bonus_arma_1_regalo, blade);
            bonusShow(bonus_arma_1_regalo, true);
        }
    } else if (blade) {
        z_UiUtils::settaImmagine(bonus_arma_1_regalo, blade);
        bonusShow(bonus_arma_1_regalo, true);
    }
}

std::shared_ptr<engine::Sprite> BonusPanel::regalo(bool firearm) {
    const LevelList* table = LevelList::getInstance();
    for (const BonusGift& gift : kBonusGifts) {
        // The size test must come before the index: with 5 levels row 4 can be read and row 9 is
        // skipped. The match is by pointer, so livello_e_specifiche has to be the table's own
        // object and not a copy with equal contents.
        if (static_cast<int>(table->listLevel.size()) <= gift.row || table->listLevel[gift.row] != livello_e_specifiche)
            continue;
        // Granting happens before the picture is loaded, so a missing picture does not cost the
        // player the weapon.
        armList::getInstance()->aggiornaCompraArmaAndVisualizzazioni(true, firearm ? gift.firearm : gift.blade);
        return zStaticUtils::get_resources_SpriteFromNameDiretto(firearm ? gift.firearmPicture : gift.bladePicture);
    }
    return nullptr;
}

std::shared_ptr<engine::Sprite> BonusPanel::get_regalo_arma_spada_in_base_al_livello() { return regalo(false); }

std::shared_ptr<engine::Sprite> BonusPanel::get_regalo_arma_da_fuoco_in_base_al_livello() { return regalo(true); }

// Stars fill from the left and those not reached keep the picture they had. With 2 stars,
// bonus_star1 and bonus_star2 become full and the medal is sprite_go_medaglia_2.
void BonusPanel::setta_Numero_Stelle_e_medaglia() {
    if (!livello_e_specifiche) return;
    const int n = numeroStelletteCorrenti;
    if (n <= 0) return;
    z_UiUtils::settaImmagine(bonus_star1, sprite_go_star_full);
    if (n >= 2) z_UiUtils::settaImmagine(bonus_star2, sprite_go_star_full);
    if (n >= 3) z_UiUtils::settaImmagine(bonus_star3, sprite_go_star_full);
    z_UiUtils::settaImmagine(bonus_medaglia, n >= 3   ? sprite_go_medaglia_3
                                             : n == 2 ? sprite_go_medaglia_2
                                                      : sprite_go_medaglia_1);
}

void BonusPanel::settaTextMonete(int numeroMonete) {
    const MoneyScript::Coins split = MoneyScript::converrtiInMoneteTriple(numeroMonete);
    // The order must match the parts of Coins, as text i receives part i: white, blue, red.
    const std::array<engine::Text*, 3> texts{bonus_text_white.get(), bonus_text_blue.get(), bonus_text_red.get()};
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i]) texts[i]->text = std::to_string(split[i]);
}

// Tries the highest earned bonus first and falls through to a lower one if it is already claimed:
// with 3 stars and only flag 3 set, the 2-star amount is shown. It changes flags and texts only;
// the wallet is not paid and nothing is saved here.
void BonusPanel::settaPunteggiBonusCoins() {
    LevelModel* row = livello_e_specifiche.get();
    if (!row) return;
    const int n = numeroStelletteCorrenti;
    if (n >= 3 && !row->isBonusStar3) {
        bonusClaim(*row, 3);
        settaTextMonete(row->bonusStar3);
    } else if (n >= 2 && !row->isBonusStar2) {
        bonusClaim(*row, 2);
        settaTextMonete(row->bonusStar2);
    } else if (n >= 1 && !row->isBonusStar1) {
        bonusClaim(*row, 1);
        settaTextMonete(row->bonusStar1);
    }
}

ENGINE_REGISTER_COMPONENT(BonusPanel, r) {
    r.field("go_medaglia_1", &BonusPanel::go_medaglia_1);
    r.field("go_medaglia_2", &BonusPanel::go_medaglia_2);
    r.field("go_medaglia_3", &BonusPanel::go_medaglia_3);
    r.field("go_star_empty", &BonusPanel::go_star_empty);
    r.field("go_star_full", &BonusPanel::go_star_full);
    r.method("onClickOk", &BonusPanel::onClickOk);
    r.method("settaArmiBonus", &BonusPanel::settaArmiBonus);
    r.method("setta_Numero_Stelle_e_medaglia", &BonusPanel::setta_Numero_Stelle_e_medaglia);
    r.method("settaTextMonete", &BonusPanel::settaTextMonete);
    r.method("settaPunteggiBonusCoins", &BonusPanel::settaPunteggiBonusCoins);
}
