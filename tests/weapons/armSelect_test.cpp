/*
 * Exercises the object that holds the equipped weapons: two firearm slots and a blade slot, with
 * currentArmSelect choosing the firearm and isSword putting the blade in hand. loadStatus points
 * the slots at catalogue rows according to their selected_arm, the getters answer for the weapon
 * in hand, and saveStatus carries ammunition back to the rows. Slots and rows are the same shared
 * objects until the list is replaced, and several tests turn on that. One fixture starts from a
 * new game's catalogue, the other from empty slots.
 */
#include "weapons/armSelect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "weapons/armList.h"

namespace {

// The selection lives as long as the process, so whatever one test equips or switches would
// otherwise reach the next.
void clearEquipped() {
    armSelect* sel = armSelect::getInstance();
    sel->isSword = false;
    sel->currentArmSelect = 0;
    sel->arm_fire1.reset();
    sel->arm_fire2.reset();
    sel->arm_sword.reset();
}

// New game: the catalogue built in code, the slots loaded, the first firearm
// made active as a level start does.
class NewGame : public ::testing::Test {
protected:
    // The order matters: the rows must exist before loadStatus can point slots at them, and the
    // first firearm's id can be returned only once its slot is filled.
    void SetUp() override {
        list = armList::getInstance();
        list->listArms.clear();
        list->inizializzaLista();
        clearEquipped();
        sel = armSelect::getInstance();
        sel->loadStatus();
        firstId = sel->resetArmaSelectByType();
    }
    void TearDown() override {
        list->listArms.clear();
        clearEquipped();
    }
    // Looks the row up in the current list at every call, so after the list is replaced it returns
    // the new object while a slot may still hold the old one.
    std::shared_ptr<armModel> row(int id) const { return list->getArmsFromList(id); }

    armList* list = nullptr;
    armSelect* sel = nullptr;
    int firstId = 0;
};

// Nothing equipped yet.
class Empty : public ::testing::Test {
protected:
    void SetUp() override {
        armList::getInstance()->listArms.clear();
        clearEquipped();
        sel = armSelect::getInstance();
    }
    void TearDown() override { clearEquipped(); }
    armSelect* sel = nullptr;
};

}  // namespace

TEST_F(NewGame, SlotsPointAtTheCatalogueRows) {
    EXPECT_EQ(firstId, 14);
    EXPECT_EQ(sel->currentArmSelect, 0);
    // Comparing shared pointers compares addresses: the slot holds the catalogue's own object, not
    // an equal copy.
    EXPECT_EQ(sel->arm_fire1, row(14));
    EXPECT_EQ(sel->arm_fire2, row(17));
    EXPECT_EQ(sel->arm_sword, row(430));
    EXPECT_FALSE(sel->arm_shield);
    EXPECT_FALSE(sel->arm_armu);
    EXPECT_EQ(sel->maxCountFire, -1);
}

TEST_F(NewGame, FirstFirearmInHand) {
    EXPECT_EQ(sel->getNameArmSelect(), 14);
    EXPECT_EQ(sel->getPowerBulletArmaSelect(), 2);
    EXPECT_EQ(sel->getPowerBulletMagicArmaSelect(), 4);
    EXPECT_EQ(sel->getLaserTime(), 3);
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "50");
    EXPECT_EQ(sel->getSoundFireArmaSelect(), "gun");
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo(), "gun_super");
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo2(), "");
    EXPECT_EQ(sel->getSoundCrashArmaSelect(), "104398__plimoraz__flak-exp");
    EXPECT_EQ(sel->getNameSpriteArmaSelect(), "pistol_laser_sprite");
}

TEST_F(NewGame, ChangingFirearm) {
    // With true the call moves to the other firearm slot, 0 to 1 and back to 0, and returns the id
    // of the weapon now active.
    EXPECT_EQ(sel->changeArmaSelectByType(true), 17);
    EXPECT_EQ(sel->currentArmSelect, 1);
    EXPECT_EQ(sel->getNameArmSelect(), 17);
    EXPECT_EQ(sel->getLaserTime(), 5);
    EXPECT_EQ(sel->getPowerBulletArmaSelect(), 5);
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo(), "audio_pistol_explosion_laser_super");
    EXPECT_EQ(sel->changeArmaSelectByType(true), 14);
    EXPECT_EQ(sel->currentArmSelect, 0);

    // Asking for the blade's id puts the blade away without changing firearm.
    sel->isSword = true;
    EXPECT_EQ(sel->changeArmaSelectByType(false), 430);
    EXPECT_FALSE(sel->isSword);
    EXPECT_EQ(sel->currentArmSelect, 0);
    sel->isSword = true;
    // With the blade in hand, true does both things at once: it puts the blade away and moves on
    // from slot 0 to slot 1, hence 17.
    EXPECT_EQ(sel->changeArmaSelectByType(true), 17);
    EXPECT_FALSE(sel->isSword);

    // A level start makes the first firearm active again.
    EXPECT_EQ(sel->resetArmaSelectByType(), 14);
    EXPECT_EQ(sel->currentArmSelect, 0);
}

TEST_F(NewGame, BladeInHand) {
    sel->isSword = true;
    EXPECT_EQ(sel->getNameArmSelect(), 430);
    EXPECT_EQ(sel->getPowerBulletArmaSelect(), 7);
    EXPECT_EQ(sel->getPowerBulletMagicArmaSelect(), 14);
    EXPECT_EQ(sel->getSoundFireArmaSelect(), "laser_blad_sw2");
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo(), "laser_blad_sw2");
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo2(), "laser_blad_sw2");
    EXPECT_EQ(sel->getSoundCrashArmaSelect(), "laser_blad_hit2");
    // The laser time and the ammunition still read the firearms.
    EXPECT_EQ(sel->getLaserTime(), 3);
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "50");
    sel->currentArmSelect = 1;
    // Firearm 17 has a laser time of 5, so 3 can only have come from the first slot.
    EXPECT_EQ(sel->getLaserTime(), 3);  // the first firearm, not the active one
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "50");
    EXPECT_EQ(sel->getNameArmSelect(), 430);
}

TEST_F(NewGame, SpendingAFreshFirstFirearm) {
    // The count goes down before it is returned: a full 50 gives "49" on the first call and "0" on
    // the fiftieth. The assertion stops the loop at the first wrong number.
    for (int left = 49; left >= 0; --left) ASSERT_EQ(sel->getSetMaxBulletArmaSelect(), std::to_string(left));
    // A further call at zero stays at zero. Falling to -1 would turn the weapon into an uncounted
    // one.
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "0");
    EXPECT_EQ(row(14)->bulletReloaded, 0);
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "0");
    EXPECT_EQ(row(17)->bulletReloaded, 50);
}

TEST_F(NewGame, SpendingTheActiveFirearmOnly) {
    sel->changeArmaSelectByType(true);
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "49");
    EXPECT_EQ(row(17)->bulletReloaded, 49);
    EXPECT_EQ(row(14)->bulletReloaded, 50);
}

TEST_F(NewGame, BladeInHandSpendsNothing) {
    sel->isSword = true;
    // With the blade in hand the call returns the blade's own count of 50 and lowers neither that
    // nor the firearm's.
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "50");
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "50");
    EXPECT_EQ(row(430)->bulletReloaded, 50);
    EXPECT_EQ(row(14)->bulletReloaded, 50);
}

TEST_F(NewGame, UncountedWeaponNeverRunsOut) {
    // Puts the Magnum, whose count is -1, in the first firearm slot. The selection follows once
    // loadStatus has run again.
    EXPECT_TRUE(list->setArmListByName(row(1), 1));
    sel->loadStatus();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "-1");
    EXPECT_EQ(row(1)->bulletReloaded, -1);
}

TEST_F(NewGame, RefillingTheActiveFirearm) {
    // Sets the count outright rather than adding to it: 50 becomes 7.
    sel->settaBulletReloadedArmSelect(7);
    EXPECT_EQ(row(14)->bulletReloaded, 7);
    sel->changeArmaSelectByType(true);
    sel->isSword = true;  // the blade does not take the count
    sel->settaBulletReloadedArmSelect(3);
    EXPECT_EQ(row(17)->bulletReloaded, 3);
    EXPECT_EQ(row(430)->bulletReloaded, 50);
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "50");  // blade count shown, nothing spent
}

TEST_F(NewGame, SaveStatusCopiesTheLiveAmmunitionIntoTheRows) {
    // The save reader has replaced the rows; the slots still hold the old ones.
    std::vector<std::shared_ptr<armModel>> reread;
    // Going through text gives equal but separate objects. They are made before a shot is fired,
    // so they still hold 50 rounds.
    for (const auto& a : list->listArms) reread.push_back(armModel::loadFromString(a->SaveToString()));
    // One shot takes weapon 14 from 50 to 49, then two take weapon 17 from 50 to 48. The old rows
    // change, because the slots still point at them.
    sel->getSetMaxBulletArmaSelect();
    sel->changeArmaSelectByType(true);
    sel->getSetMaxBulletArmaSelect();
    sel->getSetMaxBulletArmaSelect();
    list->listArms = reread;

    // Has to come before loadStatus, which points the slots at the new rows. The other way round,
    // the live counts of 49 and 48 would be lost and both would read 50.
    sel->saveStatus();
    EXPECT_EQ(row(14)->bulletReloaded, 49);
    EXPECT_EQ(row(17)->bulletReloaded, 48);
    EXPECT_EQ(row(430)->bulletReloaded, 50);  // only the firearm slots

    sel->loadStatus();
    EXPECT_EQ(sel->arm_fire1, row(14));
    // The second firearm is still the active one, since loadStatus leaves currentArmSelect alone.
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "48");
}

TEST_F(NewGame, ASlotNoRowClaimsKeepsItsRow) {
    auto old17 = row(17);
    // A selected_arm of -1 claims no slot. loadStatus overwrites only slots that some row claims,
    // so the second one is left as it was.
    row(17)->selected_arm = -1;
    sel->loadStatus();
    EXPECT_EQ(sel->arm_fire2, old17);

    // A reloaded catalogue: the old objects stay held until a row claims the slot.
    list->listArms.clear();
    list->inizializzaLista();
    row(17)->selected_arm = -1;
    sel->loadStatus();
    EXPECT_EQ(sel->arm_fire1, row(14));
    // The slot's shared pointer keeps the old object alive although the list was emptied and
    // rebuilt.
    EXPECT_EQ(sel->arm_fire2, old17);
    EXPECT_EQ(sel->arm_fire2->name1, 17);
}

TEST_F(NewGame, LaterRowWinsATwiceClaimedSlot) {
    // Rows are taken in list order and each claim overwrites the one before, so the last claimant
    // stays: 14 over 3, and 447 over 430.
    row(3)->selected_arm = 1;
    row(447)->selected_arm = 3;
    sel->loadStatus();
    EXPECT_EQ(sel->arm_fire1, row(14));  // 14 comes after 3
    EXPECT_EQ(sel->arm_sword, row(447));
}

TEST_F(NewGame, SettaArmaCorrsipettivaTakesFirearmSlotsOnly) {
    auto r = row(13);
    // A selected_arm of 2 means the second firearm slot. The value 3 used below means the blade,
    // which this call leaves alone.
    r->selected_arm = 2;
    sel->settaArmaCorrsipettiva(r);
    EXPECT_EQ(sel->arm_fire2, r);
    auto b = row(447);
    b->selected_arm = 3;
    sel->settaArmaCorrsipettiva(b);
    EXPECT_EQ(sel->arm_sword, row(430));
    auto none = row(3);
    sel->settaArmaCorrsipettiva(none);
    EXPECT_EQ(sel->arm_fire1, row(14));
    EXPECT_EQ(sel->arm_fire2, r);
    // A null record must be accepted without a crash.
    sel->settaArmaCorrsipettiva(nullptr);
}

TEST_F(Empty, BeforeAnyLoad) {
    // The fallback id is 1, while resetArmaSelectByType below reports an empty slot as 0.
    EXPECT_EQ(sel->getNameArmSelect(), 1);
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "");
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "");
    EXPECT_EQ(sel->getSoundFireArmaSelect(), "");
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo(), "");
    EXPECT_EQ(sel->getSoundFireArmaSelectSuperColpo2(), "");
    EXPECT_EQ(sel->resetArmaSelectByType(), 0);
    // Setting, saving and loading must all cope with empty slots and an empty catalogue.
    sel->settaBulletReloadedArmSelect(5);
    sel->saveStatus();
    sel->loadStatus();
    EXPECT_FALSE(sel->arm_fire1);

    // With the blade in hand and no first firearm the text look-ups are still empty.
    sel->isSword = true;
    EXPECT_EQ(sel->getNameArmSelect(), 1);
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "");
}

TEST_F(Empty, EmptyChosenSlotGivesNeutralAnswers) {
    auto only = std::make_shared<armModel>();
    only->name1 = 14;
    only->laser_time = 3;
    only->power_bullet = 2;
    only->bulletReloaded = 10;
    // Filling just the slot that is not chosen shows that the getters do not fall back on another
    // weapon.
    sel->arm_fire1 = only;
    sel->currentArmSelect = 1;  // second slot empty
    EXPECT_EQ(sel->getNameArmSelect(), 1);
    EXPECT_EQ(sel->getPowerBulletArmaSelect(), 0);
    EXPECT_EQ(sel->getPowerBulletMagicArmaSelect(), 0);
    // The neutral laser time is -1, the default of a record, whereas the neutral power is 0.
    EXPECT_EQ(sel->getLaserTime(), -1);
    EXPECT_EQ(sel->getSoundCrashArmaSelect(), "");
    EXPECT_EQ(sel->getNameSpriteArmaSelect(), "");
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "");
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "");
    sel->settaBulletReloadedArmSelect(1);
    EXPECT_EQ(only->bulletReloaded, 10);
    EXPECT_EQ(sel->changeArmaSelectByType(false), 0);  // no blade
    // Moves from the empty slot 1 to slot 0 and finds 14. The next call goes back to slot 1 and
    // gives 0, so an empty slot is not skipped.
    EXPECT_EQ(sel->changeArmaSelectByType(true), 14);
    EXPECT_EQ(sel->changeArmaSelectByType(true), 0);

    sel->currentArmSelect = 0;
    sel->isSword = true;  // blade slot empty
    EXPECT_EQ(sel->getNameArmSelect(), 1);
    EXPECT_EQ(sel->getPowerBulletArmaSelect(), 0);
    EXPECT_EQ(sel->getLaserTime(), 3);
    // With the blade in hand this call reads the blade slot, which is empty, while
    // getMaxBulletArmaSelect still reads the first firearm's 10.
    EXPECT_EQ(sel->getSetMaxBulletArmaSelect(), "");
    EXPECT_EQ(sel->getMaxBulletArmaSelect(), "10");
}

TEST(armSelectInstance, OneForTheProcess) { EXPECT_EQ(armSelect::getInstance(), armSelect::getInstance()); }
