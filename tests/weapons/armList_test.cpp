/*
 * Compares a freshly built weapon catalogue with two tables of expected values, then exercises the
 * look-ups, purchases, refills and slot changes that work on it. The catalogue and the equipped
 * state are process-wide singletons, so the Catalogue fixture rebuilds one and resets the other
 * before each of its tests. A weapon's slot shows in two places, selected_arm on the row and the
 * pointers held by armSelect, and the slot tests pin down when these move together and when they
 * do not. The closing tests need no fixture: they call static helpers and compare the instance
 * with itself.
 */
#include "weapons/armList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "weapons/armSelect.h"

namespace {

using Coins = armModel::Coins;

// The expected menu name, ownership, slot, numbers and prices of one row right after
// inizializzaLista. A slot of -1 means the weapon is not equipped; ids 14, 17 and 430 start in
// slots 1, 2 and 3.
struct Stats {
    int name1;
    const char* menu;
    bool comprata;
    int slot;
    int bullets;
    int xBullets;
    int power;
    int magic;
    int shield;
    int laser;
    int superCount;
    int minChapter;
    Coins price;
    Coins bulletPrice;
    int videoCoins;
    int videoShots;
};

// The new-game catalogue in list order, which is also the save order.
const Stats stats[] = {
    {1, "Magnum", true, -1, -1, 0, 20, 0, 1000, -1, -1, 0, {0, 0, 0}, {0, 0, 0}, 0, 0},
    {4, "Double Pistol", true, -1, 200, 500, 20, 0, 0, -1, -1, 0, {10, 4, 0}, {1, 0, 0}, 4, 100},
    {448, "GreatSword", true, -1, -1, 0, 0, 0, 1, -1, -1, 0, {10, 4, 0}, {0, 0, 0}, 4, 0},
    {2, "MachineGun 1", true, -1, 250, 700, 20, 0, 0, -1, -1, 0, {22, 3, 0}, {1, 0, 0}, 4, 1},
    {3, "Laser One", false, -1, 50, 70, 1, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1},
    {11, "Fucile Normale", false, -1, 50, 270, 15, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1},
    {13, "uzi", false, -1, 50, 270, 10, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1},
    {14, "pistol laser", true, 1, 50, 270, 2, 4, 0, 3, -1, 0, {0, 0, 0}, {1, 0, 0}, 250, 1},
    {15, "machine gun laser", false, -1, 50, 500, 4, 1, 0, -1, -1, 0, {0, 0, 30}, {0, 5, 0}, 250, 250},
    {16, "pistol dark", false, -1, 50, 250, 6, 6, 0, 5, -1, 0, {0, 0, 50}, {0, 5, 2}, 250, 250},
    {17, "pistol explosion laser", true, 2, 50, 500, 5, 4, 0, 5, -1, 0, {0, 0, 0}, {0, 5, 2}, 250, 250},
    {12, "launcher granade", false, -1, 50, 40, 15, 30, 0, -1, -1, 2, {0, 0, 100}, {0, 0, 1}, 500, 40},
    {18, "machine gun laser 331", false, -1, 50, 100, 18, 9, 0, 6, -1, 2, {0, 0, 125}, {0, 0, 1}, 500, 500},
    {19, "pistol granade", false, -1, 50, 40, 25, 65, 0, -1, -1, 2, {0, 0, 150}, {0, 0, 1}, 500, 1},
    {20, "rifle demolition", false, -1, 50, 100, 16, 8, 0, 6, -1, 2, {0, 0, 125}, {0, 0, 1}, 500, 1},
    {21, "rifle laser", false, -1, 50, 50, 35, 100, 0, 3, -1, 3, {0, 0, 350}, {0, 0, 5}, 500, 1},
    {22, "super rifle laser", false, -1, 50, 150, 40, 50, 0, 3, -1, 3, {0, 0, 500}, {0, 0, 5}, 1000, 1},
    {23, "bazooka", false, -1, 50, 50, 100, 300, 0, 0, -1, 3, {0, 0, 650}, {0, 0, 5}, 1000, 1},
    {24, "rifle double laser", false, -1, 50, 150, 55, 60, 0, 3, -1, 3, {0, 0, 800}, {0, 0, 5}, 1000, 1},
    {430, "electric sword blue", true, 3, 50, 270, 7, 14, 0, -1, 2, 0, {0, 0, 0}, {1, 0, 0}, 250, 1},
    {431, "electric sword red", false, -1, 50, 270, 10, 20, 0, -1, 1, 0, {0, 0, 40}, {0, 0, 0}, 250, 1},
    {432, "electric axe red", false, -1, 50, 270, 150, 150, 0, -1, 2, 3, {0, 0, 700}, {1, 0, 0}, 1000, 1},
    {433, "electric axe green", false, -1, 50, 270, 250, 180, 0, -1, 2, 3, {3, 0, 900}, {1, 0, 0}, 1000, 1},
    {444, "axe normal", false, -1, 50, 270, 15, 1, 0, -1, -1, 0, {3, 0, 0}, {1, 0, 0}, 6, 1},
    {445, "hammer magic", false, -1, 50, 270, 35, 75, 0, -1, 2, 2, {0, 0, 125}, {1, 0, 0}, 500, 1},
    {446, "sword dragon", false, -1, 50, 270, 50, 100, 0, -1, 2, 2, {3, 0, 170}, {125, 0, 0}, 500, 1},
    {447, "samurai sword", false, -1, 50, 270, 75, 70, 0, -1, 2, 2, {0, 0, 400}, {1, 0, 0}, 1000, 1},
};

// The expected sprite and sound names of one row. They are looked up by id, so only the order of
// the stats table says anything about the order of the catalogue.
struct Names {
    const char* sprite;
    const char* sound;
    const char* sound2;
    const char* sound3;
    const char* super;
    const char* super2;
    const char* swordSuper;
    const char* explosion;
    const char* explosion2;
};

const char* const flak = "104398__plimoraz__flak-exp";
const char* const pistol1 = "pistol1__quobenst";

const std::map<int, Names> names = {
    {1, {"gun_sprite", pistol1, "", "", "", "", "", flak, ""}},
    {4, {"missile_sprite", pistol1, "", "", "", "", "", flak, ""}},
    {448, {"sword_one", pistol1, "", "", "", "", "", flak, ""}},
    {2, {"mitra_button", pistol1, "", "", "", "", "", flak, ""}},
    {3, {"laser_one", pistol1, "", "", "", "", "", flak, ""}},
    {11, {"laser_one", pistol1, "", "", "", "", "", flak, ""}},
    {13, {"uzi_sprite", pistol1, "", "", "", "", "", flak, ""}},
    {14, {"pistol_laser_sprite", "gun", "", "", "gun_super", "", "", flak, ""}},
    {15, {"machine_gun_laser_sprite", "audio_machine_gun_laser", "", "", "audio_machine_gun_laser_super", "", "",
          flak, ""}},
    {16, {"pistol_dark_sprite", "audio_pistol_dark", "", "", "audio_pistoldark_super", "", "", flak, ""}},
    {17, {"explosion_laser_sprite", "audio_pistol_explosion_laser", "", "", "audio_pistol_explosion_laser_super", "",
          "", flak, ""}},
    {12, {"launcher_granade_sprite", "lancia_granate_2", "", "", "lancia_granate_1", "audio_lancia_granate_super_2",
          "", flak, ""}},
    {18, {"machin_gun_laser_331_sprite", "audio_machin_gun_laser_331", "", "", "audio_machin_gun_laser_331_super", "",
          "", flak, ""}},
    {19, {"pistol_granade_sprite", "audio_pistol_granade", "", "", "audio_pistol_granade_super",
          "audio_pistol_granade_super2", "", flak, ""}},
    {20, {"rifle_demolition_sprite", "audio_rifle_demolition", "", "", "audio_rifle_demolition_super", "", "", flak,
          ""}},
    {21, {"rifle_laser_sprite", "audio_rifle_laser", "", "", "gun_super", "", "", flak, ""}},
    {22, {"super_rifle_laser_sprite", "audio_super_rifle_laser", "", "", "audio_super_rifle_laser_super",
          "audio_super_rifle_laser_super2", "", flak, ""}},
    {23, {"bazooka_sprite", "audio_bazooka", "", "", "audio_bazooka_super", "audio_bazooka_super2", "", flak, ""}},
    {24, {"rifle_double_laser_sprite", "audio_rifle_double_laser", "", "", "audio_rifle_double_laser_super", "", "",
          flak, ""}},
    {430, {"electric_sword_blue_sprite", "laser_blad_sw2", "laser_blad_sw3", "laser_blad_sw4", "", "",
           "arma_tipo_electric_sword_blue_super", "laser_blad_hit2", "laser_blad_hit"}},
    {431, {"electric_sword_red_sprite", "laser_blad_sw2", "laser_blad_sw3", "laser_blad_sw4", "", "",
           "arma_tipo_electric_sword_red_super", "electric_one_exp", ""}},
    {432, {"electric_axe_red_sprite", "spada_arma_tipo_electric_axe_red_1", "spada_arma_tipo_electric_axe_red_2",
           "spada_arma_tipo_electric_axe_red_3", "", "", "spada_arma_tipo_electric_axe_red_super", "electric_one_exp",
           ""}},
    {433, {"electric_axe_green_sprite", "spada_arma_tipo_electric_axe_green_1", "spada_arma_tipo_electric_axe_green_2",
           "spada_arma_tipo_electric_axe_green_3", "", "", "spada_arma_tipo_electric_axe_green_super",
           "electric_two_exp", ""}},
    {444, {"axe_normal_sprite", "gun", "", "", "", "", "", flak, ""}},
    {445, {"hammer_magic_sprite", "watu_1", "watu_2", "watu_3", "", "", "spada_arma_tipo_hammer_magic_super",
           "electric_two_exp", ""}},
    {446, {"sword_dragon_sprite", "watu_1", "watu_2", "watu_3", "", "", "spada_arma_tipo_sword_dragon_super",
           "electric_two_exp", ""}},
    {447, {"samurai_sword_sprite", "watu_1", "watu_2", "watu_3", "", "", "spada_arma_tipo_samurai_sword_super",
           "electric_one_exp", ""}},
};

// Joins the two tables into a complete record for one id. For id 14 the numbers come from its
// stats row (50 bullets, slot 1) and the sounds from its names entry (gun, gun_super).
armModel expectedRow(const Stats& s) {
    armModel m;  // the fields neither table names keep the record's defaults
    m.name1 = s.name1;
    m.nome_arma_menu = s.menu;
    m.isComprata = s.comprata;
    m.selected_arm = s.slot;
    m.bulletReloaded = s.bullets;
    m.xBulletReloaded = s.xBullets;
    m.power_bullet = s.power;
    m.powerBullet_magic = s.magic;
    m.power_shield = s.shield;
    m.laser_time = s.laser;
    m.count_super_colpo_spada = s.superCount;
    m.minChapter = s.minChapter;
    m.price = s.price;
    m.bullet_price = s.bulletPrice;
    m.video_monete_corrispettive = s.videoCoins;
    m.video_corrispettivi_colpi = s.videoShots;
    // at throws when the id has no entry, so a weapon added to stats must be added to names as
    // well, or the row comparison stops with an exception.
    const Names& n = names.at(s.name1);
    m.spriteName = n.sprite;
    m.name_sound = n.sound;
    m.name_sound2 = n.sound2;
    m.name_sound3 = n.sound3;
    m.name_sound_super = n.super;
    m.name_sound_super_2 = n.super2;
    m.name_sound_sword_super = n.swordSuper;
    m.name_sound_explosion = n.explosion;
    m.name_sound_explosion2 = n.explosion2;
    return m;
}

// Fresh new-game catalogue and equipped state for every test.
class Catalogue : public ::testing::Test {
protected:
    void SetUp() override {
        list = armList::getInstance();
        // inizializzaLista appends to what is there, so without this the rows of an earlier run
        // would stay in front and the look-ups would find those first.
        list->listArms.clear();
        list->inizializzaLista();
        armSelect* sel = armSelect::getInstance();
        // Rebuilding the rows does not touch armSelect. Its pointers are emptied by hand so that a
        // test can tell whether its own call filled them; afterwards the rows say 14, 17 and 430
        // are equipped while the pointers are still empty.
        sel->isSword = false;
        sel->currentArmSelect = 0;
        sel->arm_fire1.reset();
        sel->arm_fire2.reset();
        sel->arm_sword.reset();
    }
    // Leaves the shared list empty, so no rows changed by a test remain in the singleton for other
    // tests of the process.
    void TearDown() override { list->listArms.clear(); }

    // Searches the list anew on each call and returns the catalogue's own shared row, so a change
    // made through the list is seen by the next call. An unknown id gives an empty pointer, which
    // callers here must not dereference.
    std::shared_ptr<armModel> row(int id) const { return list->getArmsFromList(id); }
    // The slot of each row in list order, so an index here matches the index in stats. It
    // dereferences every entry and is therefore not for lists holding null rows.
    std::vector<int> slots() const {
        std::vector<int> out;
        for (const auto& a : list->listArms) out.push_back(a->selected_arm);
        return out;
    }
    armList* list = nullptr;
};

}  // namespace

TEST_F(Catalogue, NewGameRowsInSaveOrder) {
    ASSERT_EQ(list->listArms.size(), std::size(stats));
    for (std::size_t i = 0; i < std::size(stats); ++i) {
        // Rows are counted from 1 in the message, while i starts at 0: a failure in row 8 concerns
        // stats[7], id 14.
        SCOPED_TRACE("row " + std::to_string(i + 1) + ", id " + std::to_string(stats[i].name1));
        ASSERT_TRUE(list->listArms[i]);
        const armModel expected = expectedRow(stats[i]);
        // The saved text is compared first because a mismatch there prints both strings and shows
        // the field that differs; the next line then checks the record's own equality.
        EXPECT_EQ(list->listArms[i]->SaveToString(), expected.SaveToString());
        EXPECT_EQ(*list->listArms[i], expected);
    }
}

TEST_F(Catalogue, NewGameOwnershipAndSlots) {
    std::vector<int> owned;
    std::map<int, int> slotOf;
    for (const auto& a : list->listArms) {
        if (a->isComprata) owned.push_back(a->name1);
        // Unequipped rows must be left out: they all hold -1 and would fall together under one key
        // of the map.
        if (a->selected_arm != -1) slotOf[a->selected_arm] = a->name1;
    }
    // Collected in list order, not sorted by id, which is why 448 stands between 4 and 2.
    EXPECT_EQ(owned, (std::vector<int>{1, 4, 448, 2, 14, 17, 430}));
    EXPECT_EQ(slotOf, (std::map<int, int>{{1, 14}, {2, 17}, {3, 430}}));
}

TEST_F(Catalogue, BuildingTwiceWithoutClearingDoublesTheList) {
    list->inizializzaLista();
    // 27 rows built twice make 54. Index 27 is then the first row of the second copy, id 1, and
    // index 26 the last of the first copy, id 447.
    ASSERT_EQ(list->listArms.size(), 54u);
    EXPECT_EQ(list->listArms[27]->name1, 1);
    // Look-ups find the first copy.
    EXPECT_EQ(list->getArmsFromList(447), list->listArms[26]);
}

TEST_F(Catalogue, LookUps) {
    EXPECT_EQ(list->getArmsFromList(23)->nome_arma_menu, "bazooka");
    EXPECT_FALSE(list->getArmsFromList(999));
    EXPECT_FALSE(list->getArmsFromList(0));

    // Menu names: by row ignoring case, ownership exactly.
    EXPECT_EQ(list->getArmSelectByList("PISTOL LASER"), row(14));
    EXPECT_EQ(list->getArmSelectByList("greatsword"), row(448));
    // The start of several menu names, such as pistol laser and pistol dark, but the whole name
    // has to match.
    EXPECT_FALSE(list->getArmSelectByList("pistol"));
    EXPECT_FALSE(list->getArmSelectByList(""));
    EXPECT_TRUE(list->isComprataByNameMenu("pistol laser"));
    // The weapon is owned, so the answer is false only because of the capitals; the same text
    // finds the row through getArmSelectByList above.
    EXPECT_FALSE(list->isComprataByNameMenu("PISTOL LASER"));
    EXPECT_FALSE(list->isComprataByNameMenu("bazooka"));  // not owned
    EXPECT_FALSE(list->isComprataByNameMenu("nothing"));
}

TEST_F(Catalogue, OwnershipUpdates) {
    // A purchase marks the rows of exactly the row's menu name.
    list->setIsComprataByNameMenu(row(23));
    EXPECT_TRUE(row(23)->isComprata);
    // A null row must be accepted; the count at the end shows that it marked nothing.
    list->setIsComprataByNameMenu(nullptr);

    // Gifts match ignoring case, and only when given.
    list->aggiornaCompraArmaAndVisualizzazioni(false, "launcher granade");
    EXPECT_FALSE(row(12)->isComprata);
    list->aggiornaCompraArmaAndVisualizzazioni(true, "Launcher Granade");
    EXPECT_TRUE(row(12)->isComprata);
    list->aggiornaCompraArmaAndVisualizzazioni(true, "hammer magic");
    EXPECT_TRUE(row(445)->isComprata);

    int owned = 0;
    for (const auto& a : list->listArms) owned += a->isComprata;
    // Seven weapons are owned at the start, and 23, 12 and 445 are added here. A total of 10 shows
    // that no other row was marked along the way.
    EXPECT_EQ(owned, 10);
}

TEST_F(Catalogue, AmmunitionRefills) {
    list->aggiornaBulletAndPrice(40, "launcher granade");
    // Refills add to the stock instead of replacing it: 50 + 40 = 90, and below 200 + 500 = 700
    // for the Double Pistol.
    EXPECT_EQ(row(12)->bulletReloaded, 90);
    list->aggiornaBulletAndPrice(40, "LAUNCHER GRANADE");  // exact names only
    EXPECT_EQ(row(12)->bulletReloaded, 90);
    list->aggiornaBulletAndPrice(500, "Double Pistol");
    EXPECT_EQ(row(4)->bulletReloaded, 700);

    // The video count goes up without bullets and back to 0 with them.
    list->aggiornaBulletAndVisualizzazioniBullet(0, "uzi");
    // The second call with 0 bullets shows that the count adds up to 2 while the stock stays at
    // 50. The call with 270 then does both things at once: the count returns to 0 and the stock
    // becomes 50 + 270 = 320.
    list->aggiornaBulletAndVisualizzazioniBullet(0, "uzi");
    EXPECT_EQ(row(13)->bullet_current_visualizzation, 2);
    EXPECT_EQ(row(13)->bulletReloaded, 50);
    list->aggiornaBulletAndVisualizzazioniBullet(270, "uzi");
    EXPECT_EQ(row(13)->bullet_current_visualizzation, 0);
    EXPECT_EQ(row(13)->bulletReloaded, 320);
}

TEST_F(Catalogue, WeaponInAnotherSlotIsNotMoved) {
    // 17 sits in slot 2; asked for slot 1.
    EXPECT_TRUE(list->verificaSeArmaPresenteInAltroBraccio(1, row(17)));
    // A refusal changes nothing: 14 keeps slot 1, 17 keeps slot 2, and arm_fire1 stays empty as
    // SetUp left it.
    EXPECT_FALSE(list->setArmListByName(row(17), 1));
    EXPECT_EQ(row(14)->selected_arm, 1);
    EXPECT_EQ(row(17)->selected_arm, 2);
    EXPECT_FALSE(armSelect::getInstance()->arm_fire1);
}

TEST_F(Catalogue, WeaponAlreadyInTheSlotStays) {
    EXPECT_FALSE(list->verificaSeArmaPresenteInAltroBraccio(1, row(14)));
    // The row is already right, but the call still has work to do: it fills arm_fire1, which was
    // empty although the row said slot 1.
    EXPECT_TRUE(list->setArmListByName(row(14), 1));
    EXPECT_EQ(row(14)->selected_arm, 1);
    EXPECT_EQ(armSelect::getInstance()->arm_fire1, row(14));
}

TEST_F(Catalogue, FreeWeaponTakesTheSlotFromAnother) {
    EXPECT_FALSE(list->verificaSeArmaPresenteInAltroBraccio(1, row(13)));
    // Three changes in one call: 14 drops to -1, 13 takes slot 1, and arm_fire1 points at 13. The
    // pointer of slot 2 is not filled in passing, even though row 17 sits there.
    EXPECT_TRUE(list->setArmListByName(row(13), 1));
    EXPECT_EQ(row(14)->selected_arm, -1);
    EXPECT_EQ(row(13)->selected_arm, 1);
    EXPECT_EQ(armSelect::getInstance()->arm_fire1, row(13));
    EXPECT_FALSE(armSelect::getInstance()->arm_fire2);

    // Possible only because 14 has just lost slot 1. While it still held that slot, the request
    // for slot 2 would be refused as a weapon sitting elsewhere.
    EXPECT_TRUE(list->setArmListByName(row(14), 2));
    EXPECT_EQ(row(17)->selected_arm, -1);
    EXPECT_EQ(armSelect::getInstance()->arm_fire2, row(14));
}

TEST_F(Catalogue, BladeSlotFollowsOnlyOnReload) {
    EXPECT_TRUE(list->setArmListByName(row(447), 3));
    EXPECT_EQ(row(430)->selected_arm, -1);
    EXPECT_EQ(row(447)->selected_arm, 3);
    armSelect* sel = armSelect::getInstance();
    // Unlike slots 1 and 2, slot 3 changes only the rows. The pointer stays empty until loadStatus
    // reads the rows again, so code that equips a blade must not expect arm_sword to follow at
    // once.
    EXPECT_FALSE(sel->arm_sword);
    sel->loadStatus();
    EXPECT_EQ(sel->arm_sword, row(447));
}

TEST_F(Catalogue, SlotOfAWeaponNoRowHas) {
    // A shop row not in the catalogue (say, from an older save): the slot is
    // emptied and nothing takes it.
    auto stranger = std::make_shared<armModel>();
    stranger->name1 = 999;
    // False does not mean that nothing happened: the old holder is cleared before it turns out
    // that no row has id 999. This differs from the refused move, which leaves the slots as they
    // were.
    EXPECT_FALSE(list->setArmListByName(stranger, 1));
    // Index 7 is id 14, the weapon that held slot 1 before the call.
    EXPECT_EQ(slots()[7], -1);
    for (int s : slots()) EXPECT_NE(s, 1);
    EXPECT_FALSE(list->setArmListByName(nullptr, 1));
}

TEST_F(Catalogue, CopyOfARowIsMatchedById) {
    // The row handed on is the catalogue's own, not the argument.
    auto copy = std::make_shared<armModel>(*row(13));
    EXPECT_TRUE(list->setArmListByName(copy, 2));
    EXPECT_EQ(row(13)->selected_arm, 2);
    EXPECT_EQ(copy->selected_arm, -1);
    EXPECT_EQ(armSelect::getInstance()->arm_fire2, row(13));
}

TEST_F(Catalogue, ClearingASlot) {
    // Both calls take a slot number, not a weapon id: 2 frees row 17 and 3 frees row 430, while 14
    // in slot 1 is left alone.
    list->clearBraccio(2);
    EXPECT_EQ(row(17)->selected_arm, -1);
    list->reset_selected_Arm(3);
    EXPECT_EQ(row(430)->selected_arm, -1);
    EXPECT_EQ(row(14)->selected_arm, 1);
}

TEST_F(Catalogue, NullRowsFromAnUnreadableSaveAreSkipped) {
    // Nulls go at both ends, so a search meets one before the first real row and another after the
    // last when nothing matches. The front one moves each row up by one place, which puts id 1 at
    // index 1.
    list->listArms.insert(list->listArms.begin(), nullptr);
    list->listArms.push_back(nullptr);
    EXPECT_EQ(list->getArmsFromList(1), list->listArms[1]);
    EXPECT_FALSE(list->getArmsFromList(0));
    EXPECT_FALSE(list->getArmSelectByList(""));
    EXPECT_FALSE(list->isComprataByNameMenu(""));
    list->aggiornaBulletAndPrice(1, "");
    list->aggiornaCompraArmaAndVisualizzazioni(true, "");
    list->aggiornaBulletAndVisualizzazioniBullet(1, "");
    // The value that unequipped rows already hold, so the walk passes the null rows without
    // changing a slot.
    list->clearBraccio(-1);
    EXPECT_TRUE(list->setArmListByName(row(13), 1));
    // Reading the slots back and saving them must also step over the null rows, and arm_fire1 must
    // still be row 13 afterwards.
    armSelect::getInstance()->loadStatus();
    armSelect::getInstance()->saveStatus();
    EXPECT_EQ(armSelect::getInstance()->arm_fire1, row(13));
}

TEST(armListNames, ChangeCharacterFromName) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hammer_magic_sprite", "hammer magic"},
        {"electric_sword_blue_sprite", "electric sword blue"},
        {"", ""},
        {"sword_one", "sword one"},
        {"a_sprite_b_sprite", "a b"},
        {"_sprite", ""},
        // Removal is one pass: what the removal joins is kept.
        {"_spr_spriteite", " sprite"},
    };
    // The suffix has to go before underscores become spaces, or it would no longer be found:
    // hammer_magic_sprite turns into hammer_magic, then hammer magic. In the last case, cutting
    // the inner _sprite out of _spr_spriteite joins _spr and ite into a new _sprite, which is not
    // removed again and only has its underscore replaced.
    for (const Case& c : cases) EXPECT_EQ(armList::changeCharacterFromName(c.in), c.out) << c.in;
}

TEST(armListNames, CoinsByChapter) {
    // Chapters 3 and 2 give fixed amounts and ignore the second argument; for 1 and 0 that
    // argument comes back unchanged, so (0, 250) gives 250.
    EXPECT_EQ(armList::getMoneteInBaseAlCapitolo(3, 7), 1000);
    EXPECT_EQ(armList::getMoneteInBaseAlCapitolo(2, 7), 500);
    EXPECT_EQ(armList::getMoneteInBaseAlCapitolo(1, 7), 7);
    EXPECT_EQ(armList::getMoneteInBaseAlCapitolo(0, 250), 250);
}

TEST(armListInstance, OneForTheProcess) {
    EXPECT_EQ(armList::getInstance(), armList::getInstance());
    // The same text as the sprite name expected for id 1 in the names table, so the two have to
    // change together.
    EXPECT_EQ(armList::arm_magnum_sprite, "gun_sprite");
}
