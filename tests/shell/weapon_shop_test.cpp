// The weapon shop of the main menu: prices and the wallet, the weapon and
// refill views, equipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"
#include "utils/z_UiUtils.h"
#include "weapons/armSelect.h"

#include "ShopMenu.h"
#include "UiTap.h"

namespace fs = std::filesystem;
using shelltest::ShopMenu;

namespace {

// The tests work the shop as a player would: choose a tab, select a weapon by its tile's name,
// then buy or equip it. Selecting sets armaSelezionata, which the later calls act on, so the order
// matters. Results are read from the visible buttons and texts, the wallet, the catalogue rows and
// the save file. Most tests call the menu's methods directly; the last ones tap the scene's
// objects by path. row() gives the catalogue's own entry, so a test can change a weapon's price or
// mark it as bought before selecting it.
class WeaponShop : public ShopMenu {
protected:
    WeaponShop() { openShop(); }
};

}  // namespace

TEST_F(WeaponShop, ComesUpShowingTheFirstEquippedFirearmWithNoErrors) {
    EXPECT_TRUE(shown(menu->panelDetail));
    EXPECT_EQ(textOf(menu->TextArmName), "gun laser") << "the equipped pistol laser";
    EXPECT_FALSE(shown(menu->ButtonBuy)) << "it is bought";
    EXPECT_FALSE(shown(menu->TextLabelCurrentBullet));
    // The select button wears this sprite while the weapon on show is the equipped one.
    EXPECT_EQ(menu->ButtonSelect->getComponent<engine::Image>()->overrideSprite, menu->spriteSelect);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

TEST_F(WeaponShop, PurchasesPayTheTotalValueAndSplitTheRestIntoTheFewestCoins) {
    struct Case {
        const char* name;
        // Coins are listed white, blue, red and count 1, 10 and 100.
        MoneyScript::Coins wallet, price, after;
        bool bought;
    };
    // First case: 5 + 30 + 200 = 235, less 50 + 100 = 150, leaves 85, paid back as 8 blue and 5
    // white. In the second, 25 - 10 = 15 becomes 1 blue and 5 white. The last wallet holds 9 + 90
    // = 99, one short of 100, and stays untouched.
    const Case cases[] = {
        {"235 less 150", {5, 3, 2}, {0, 5, 1}, {5, 8, 0}, true},
        {"white coins pay a blue price", {25, 0, 0}, {0, 1, 0}, {5, 1, 0}, true},
        {"exactly the price is enough", {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, true},
        {"one more white coin", {1, 0, 1}, {0, 0, 1}, {1, 0, 0}, true},
        {"short", {9, 9, 0}, {0, 0, 1}, {9, 9, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto laser = row("Laser One");
        // The row may still be marked as bought by the case before, so it is reset, and repriced,
        // before the panel is filled from it.
        laser->isComprata = false;
        laser->price = c.price;
        setWallet(c.wallet);
        // With the file gone, finding it after the click shows that this purchase saved, and a
        // refused one leaves no file.
        fs::remove(mainSaveFile());
        menu->tabSelector(1);
        menu->settatPanelDetailAmmoSelect("Laser One");
        ASSERT_TRUE(shown(menu->ButtonBuy));

        menu->oncButtonClickBuy();

        EXPECT_EQ(wallet(), c.after);
        EXPECT_EQ(laser->isComprata, c.bought);
        EXPECT_EQ(fs::exists(mainSaveFile()), c.bought);
        EXPECT_EQ(textOf(menu->TextWhiteCoinsMy), std::to_string(c.after[0]));
        EXPECT_EQ(textOf(menu->TextRedCoinsMy), std::to_string(c.after[2]));
        EXPECT_EQ(shown(menu->ButtonBuy), !c.bought) << "a bought weapon's Buy goes";
    }
}

TEST_F(WeaponShop, ABoughtWeaponsBuyIsOnlyInTheRefillViewWhereItBuysRounds) {
    menu->settatPanelDetailAmmoSelect("Double Pistol");
    EXPECT_FALSE(shown(menu->ButtonBuy));

    // The refill view uses the same Buy button for ammunition; fromBulletReload tells the two uses
    // apart.
    menu->settaPanelFromBulletReloaded();
    EXPECT_TRUE(menu->fromBulletReload);
    EXPECT_FALSE(shown(menu->ButtonArmFire1)) << "no slot tabs in the refill view";
    EXPECT_FALSE(shown(menu->ButtonSelect));
    EXPECT_TRUE(shown(menu->ButtonBuy));
    EXPECT_EQ(textOf(menu->TextLabelCurrentBullet), "200");
    EXPECT_EQ(textOf(menu->TextWhiteCoins), "1") << "the refill's price";

    setWallet({5, 0, 0});
    // One refill costs 1 white coin, 5 - 1 = 4, and adds 500 rounds, 200 + 500 = 700. The weapon
    // stays bought.
    menu->oncButtonClickBuy();
    EXPECT_EQ(wallet(), (MoneyScript::Coins{4, 0, 0}));
    EXPECT_EQ(row("Double Pistol")->bulletReloaded, 700);
    EXPECT_EQ(textOf(menu->TextLabelCurrentBullet), "700");
    EXPECT_TRUE(row("Double Pistol")->isComprata);

    // Back in the weapon view the flag has to be cleared, or Buy would go on selling rounds.
    menu->settaPanelArmi();
    EXPECT_FALSE(menu->fromBulletReload);
    EXPECT_TRUE(shown(menu->ButtonSelect));
}

TEST_F(WeaponShop, NamesAndTheInfiniteLaserPistol) {
    menu->settatPanelDetailAmmoSelect("Double Pistol");
    EXPECT_EQ(textOf(menu->TextArmName), "Double Pistol") << "a capital P is kept in the weapon view";
    // The lower-case "pistol" in a name is written as "gun" on the panel, while the name used for
    // selecting stays unchanged.
    menu->settatPanelDetailAmmoSelect("pistol explosion laser");
    EXPECT_EQ(textOf(menu->TextArmName), "gun explosion laser");

    // The refill view does not stay with the weapon just selected: its panel shows the double gun
    // with its pack of 500. The name appears in lower case here, so the word is replaced this
    // time.
    menu->settaPanelFromBulletReloaded();
    EXPECT_EQ(textOf(menu->TextArmName), "double gun   Bullet :     X 500");
    // Endless ammunition leaves nothing to sell, so neither Buy nor the video button is offered.
    menu->settatPanelDetailAmmoBulletSelect("pistol laser");
    EXPECT_EQ(textOf(menu->TextLabelCurrentBullet), "Infinite");
    EXPECT_FALSE(shown(menu->ButtonBuy));
    EXPECT_FALSE(shown(menu->ButtonVideo));
    EXPECT_TRUE(menu->ImageArmGrate->overrideSprite) << "its ammunition picture";
    // The picture of the weapon before must be dropped when none is found, or it would stay beside
    // the wrong name.
    menu->settatPanelDetailAmmoBulletSelect("Double Pistol");
    EXPECT_FALSE(menu->ImageArmGrate->overrideSprite) << "only a lower-case name finds a picture";
}

TEST_F(WeaponShop, EquippingSavesEachTimeButNotAWeaponOfTheOtherSlot) {
    row("Laser One")->isComprata = true;
    menu->tabSelector(1);
    menu->settatPanelDetailAmmoSelect("Laser One");
    // Selecting a tile only shows the weapon; until the button is pressed it is not the equipped
    // one.
    EXPECT_EQ(menu->ButtonSelect->getComponent<engine::Image>()->overrideSprite, menu->SpriteButtonUnselect);
    // The second press meets a weapon that is already equipped: it must stay equipped and still be
    // saved. The file is removed in each round to prove that this press wrote it.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        fs::remove(mainSaveFile());
        menu->onButtonClickSelect();
        EXPECT_TRUE(fs::exists(mainSaveFile()));
        EXPECT_EQ(armSelect::getInstance()->arm_fire1, row("Laser One"));
        EXPECT_EQ(menu->ButtonSelect->getComponent<engine::Image>()->overrideSprite, menu->spriteSelect);
        const engine::Image* tile = engine::SceneObject::find("Canvas/PanelArmi/ScrollSnapAm1/Laser One")->getComponent<engine::Image>();
        EXPECT_EQ(tile->overrideSprite, menu->spriteSelect) << "its tile is marked";
    }

    // Removed once more, so that a missing file shows the press below was refused; slot 1 keeps
    // Laser One.
    fs::remove(mainSaveFile());
    menu->settatPanelDetailAmmoSelect("pistol explosion laser");  // equipped in slot 2
    menu->onButtonClickSelect();
    EXPECT_FALSE(fs::exists(mainSaveFile()));
    EXPECT_EQ(armSelect::getInstance()->arm_fire1, row("Laser One"));
}

TEST_F(WeaponShop, TilesOfWeaponsNotBoughtAreDimmedAndTheBladeTabShowsTheSword) {
    openShop();  // a second visit: the catalogue is there when the menu comes up
    // Reads the opacity of a tile's picture: 0.6 for a weapon not bought, 1 for a bought one.
    const auto alpha = [](const char* tile) {
        return engine::SceneObject::find(std::string("Canvas/PanelArmi/ScrollSnapAm1/") + tile)->getComponent<engine::Image>()->color.a;
    };
    EXPECT_FLOAT_EQ(alpha("uzi"), 0.6f);
    EXPECT_FLOAT_EQ(alpha("Magnum"), 1.0f);
    // Tab 3 holds the blades. Choosing it swaps the two tile lists, puts a blade on the panel and
    // moves the highlight from the firearm tab.
    menu->tabSelector(3);
    EXPECT_FALSE(shown(menu->ScrollSnapAm1));
    EXPECT_TRUE(shown(menu->ScrollSnapSword));
    EXPECT_EQ(textOf(menu->TextArmName), "electric sword blue");
    EXPECT_TRUE(menu->ImageArmGrate->overrideSprite) << "the blade's picture";
    EXPECT_EQ(menu->ButtonArmSword->getComponent<engine::Image>()->overrideSprite, menu->sprite_tab_select);
    EXPECT_EQ(menu->ButtonArmFire1->getComponent<engine::Image>()->overrideSprite, menu->sprite_tab_unselect);
}

TEST_F(WeaponShop, ATileNamedLikeNoWeaponLeavesThePanelWithAWarning) {
    // A known weapon is selected first, so the test can tell that the panel was left alone rather
    // than emptied.
    menu->settatPanelDetailAmmoSelect("Double Pistol");
    // Cleared so that the two warnings counted below come from the two calls that follow, one for
    // each view.
    engine::Log::clear();
    menu->settatPanelDetailAmmoSelect("Nonexistent");
    menu->settatPanelDetailAmmoBulletSelect("Nonexistent");
    EXPECT_EQ(menu->armaSelezionata, row("Double Pistol"));
    EXPECT_EQ(textOf(menu->TextArmName), "Double Pistol");
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(WeaponShop, TappingTheShopsButtons) {
    row("Laser One")->isComprata = false;
    // One red coin is 100. The 7 white and 9 blue left after the purchase are 97, so Laser One
    // costs 3 here.
    setWallet({0, 0, 1});
    // Each tap relies on the one before, first selecting, then buying, then equipping, so a tap
    // that fails ends the test.
    ASSERT_TRUE(tap("Canvas/PanelArmi/ScrollSnapAm1/Laser One"));
    EXPECT_EQ(textOf(menu->TextArmName), "Laser One");
    ASSERT_TRUE(tap("Canvas/PanelArmi/PanelDetail/ButtonBuy"));
    EXPECT_EQ(wallet(), (MoneyScript::Coins{7, 9, 0}));
    ASSERT_TRUE(tap("Canvas/PanelArmi/PanelDetail/ButtonSelect"));
    EXPECT_EQ(armSelect::getInstance()->arm_fire1, row("Laser One"));
}

TEST_F(WeaponShop, EveryWeaponOfTheCatalogueHasATileOfItsSlotThatShowsAndBuysIt) {
    const auto& rows = armList::getInstance()->listArms;
    // The size is fixed here: a weapon added to the catalogue needs a new number as well as a tile
    // of its own.
    ASSERT_EQ(rows.size(), 27u);
    // Enough money for the whole run, so a purchase that fails is not for lack of coins.
    setWallet({0, 0, 100000});
    for (const auto& weapon : rows) {
        const std::string name = weapon->nome_arma_menu;
        SCOPED_TRACE(name);
        // Rows with name1 from 430 up are blades and belong to tab 3; the rest are looked for
        // among the tiles of tab 1.
        const bool blade = weapon->name1 >= 430;
        menu->tabSelector(blade ? 3 : 1);
        const auto& tiles = blade ? menu->listaImmaginiSword : menu->listaImmaginiArm1;
        // Empty references in the list are passed over by the null test before the name is read.
        const bool listed = std::any_of(tiles.begin(), tiles.end(),
                                        [&](const engine::Ref<engine::Image>& t) { return t && t->object().name() == name; });
        EXPECT_TRUE(listed) << "a tile of the list the shop marks";
        const std::string list = blade ? "ScrollSnapSword/" : "ScrollSnapAm1/";
        ASSERT_TRUE(tap("Canvas/PanelArmi/" + list + name));
        EXPECT_EQ(menu->armaSelezionata, weapon);
        // A weapon already bought shows no Buy button, so there is nothing to tap.
        if (weapon->isComprata) continue;
        ASSERT_TRUE(tap("Canvas/PanelArmi/PanelDetail/ButtonBuy"));
        EXPECT_TRUE(weapon->isComprata);
    }
}
