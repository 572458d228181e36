/*
 * Checks the level table that holds each level's scene name, star thresholds, coin bonuses and
 * unlock state. Most tests start from the freshly built first-launch table, change a few rows or
 * the level reached, and compare what the look-ups answer. The table is one shared LevelList
 * instance, so a row changed through row() is what the next call on table() sees. Rows are found
 * by scene name, with row 0 standing in for unknown names, or by chapter and button. The last test
 * leaves the table empty to pin down the answers when there is no row to fall back on.
 */
#include "shell/LevelList.h"

#include <gtest/gtest.h>

#include <string>

#include "ShellTestSupport.h"
#include "engine/files.h"

namespace {

using shelltest::ShellTest;

class LevelTable : public ShellTest {
protected:
    // Runs after the ShellTest base is set up, so every test body begins with one built table.
    // This is also why a further build inside a test is the second one.
    LevelTable() { table()->inizializzaLista(); }
    static LevelList* table() { return LevelList::getInstance(); }
    // at() throws on a bad index instead of reading past the list. The reference leads to the
    // listed record itself, so writing through it changes the table.
    static LevelModel& row(int i) { return *table()->listLevel.at(static_cast<std::size_t>(i)); }
};

TEST_F(LevelTable, FirstLaunchTable) {
    // s1 to s3 are the totals for one, two and three stars, b1 to b3 the coins paid for them.
    struct Row {
        const char* scene;
        int s1, s2, s3, b1, b2, b3;
    };
    const Row rows[] = {
        {"Livello 16", 200, 300, 360, 50, 100, 200},
        {"Livello 3", 200, 280, 320, 50, 100, 200},
        {"Livello_1_first", 200, 280, 320, 50, 100, 200},
        {"Secondo Livello", 200, 260, 285, 50, 100, 200},
        {"Livello 8Pulito", 200, 270, 312, 50, 150, 1500},
        {"Livello 4 - Runner", 1001, 1309, 1493, 200, 400, 600},
        {"Livello 13", 1745, 2282, 2604, 200, 400, 600},
        {"Livello Under the Water", 1071, 1400, 1598, 200, 400, 600},
        {"MareLumb1", 2820, 3688, 4208, 200, 400, 600},
        {"Lava", 1589, 2078, 2371, 200, 400, 600},
        {"Livello 10", 4647, 6077, 6935, 400, 800, 1000},
        {"Livello 14", 2576, 3369, 3583, 400, 800, 1000},
        {"Runner Quadro 2", 6403, 8374, 9556, 400, 800, 1000},
        {"Livello Under the Water 2", 1329, 1738, 1983, 400, 800, 1000},
        {"Livello 15 labirint", 3533, 4620, 5272, 400, 800, 1000},
    };
    ASSERT_EQ(table()->listLevel.size(), 25u);
    for (int i = 0; i < 25; ++i) {
        const LevelModel& m = row(i);
        // Only 15 of the 25 rows have a scene. From index 15 on, the expected row is an empty name
        // with all numbers zero, which also keeps the index inside the rows array.
        const Row expected = i < 15 ? rows[i] : Row{"", 0, 0, 0, 0, 0, 0};
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(m.levelNameScene, expected.scene);
        // On first launch just row 0 is unlocked. Level numbers count from 1, so row 0 is level 1.
        EXPECT_EQ(m.complete, i == 0);
        EXPECT_EQ(m.level_number, i + 1);
        EXPECT_EQ(m.level_max_point, 10);
        EXPECT_EQ(m.star1Check, expected.s1);
        EXPECT_EQ(m.star2Check, expected.s2);
        EXPECT_EQ(m.star3Check, expected.s3);
        EXPECT_EQ(m.bonusStar1, expected.b1);
        EXPECT_EQ(m.bonusStar2, expected.b2);
        EXPECT_EQ(m.bonusStar3, expected.b3);
        EXPECT_FALSE(m.star1 || m.star2 || m.star3);
        EXPECT_FALSE(m.isBonusStar1 || m.isBonusStar2 || m.isBonusStar3);
        EXPECT_EQ(m.poinUserLevel, 0);
        EXPECT_EQ(m.maxPointUserInThisLevel, 0);
    }
    EXPECT_EQ(table()->currentLevelArrived, 0);
    EXPECT_EQ(table()->soundOn, "true");
    EXPECT_EQ(table()->musicOn, "true");
}

TEST_F(LevelTable, BuildingAgainAppends) {
    table()->soundOn = "false";
    table()->currentLevelArrived = 7;
    // The build does not clear the list: 25 rows become 50 and row 25 is "Livello 16" again. It
    // does reset the level reached, here from 7 to 0, and the sound switch, so player settings
    // have to be loaded after it.
    table()->inizializzaLista();
    EXPECT_EQ(table()->listLevel.size(), 50u);
    EXPECT_EQ(row(25).levelNameScene, "Livello 16");
    EXPECT_EQ(table()->currentLevelArrived, 0);
    EXPECT_EQ(table()->soundOn, "true");
}

TEST_F(LevelTable, StarsNeedTotalsAboveTheThresholds) {
    struct Case {
        const char* level;
        int total, stars;
    };
    // Thresholds are exclusive. "Livello 16" has 200, 300 and 360, so 300 still gives one star and
    // 301 gives two.
    const Case cases[] = {
        {"Livello 16", 200, 0}, {"Livello 16", 201, 1}, {"Livello 16", 300, 1}, {"Livello 16", 301, 2},
        {"Livello 16", 360, 2}, {"Livello 16", 361, 3}, {"Livello 16", 0, 0},   {"Livello 16", -1, 0},
        {"Lava", 2372, 3},      {"Lava", 2371, 2},
        // an unknown or empty name is measured on row 0
        {"tutorial", 361, 3},   {"", 201, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table()->getNumeroStelleCorrenti(c.level, c.total), c.stars) << c.level << " " << c.total;
}

TEST_F(LevelTable, BonusForTheStarsEarned) {
    // The bonus is that of the highest star earned, not a sum. "Livello 8Pulito" has thresholds
    // 200, 270, 312 and bonuses 50, 150, 1500, so 313 pays 1500 and 271 pays 150; a total of 200
    // earns no star and pays 0.
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 8Pulito", 313), 1500);
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 8Pulito", 271), 150);
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 8Pulito", 201), 50);
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 8Pulito", 200), 0);

    // A bonus already claimed answers -1, which keeps it apart from 0 for no star. Only the flag
    // of the star earned counts: with star 1 claimed, 250 gives -1 but 361 still pays 200.
    row(0).isBonusStar1 = true;
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 16", 250), -1);
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 16", 361), 200);
    row(0).isBonusStar3 = true;
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 16", 361), -1);
    EXPECT_EQ(table()->getNumeroMoneteInBaseAlBonusStelletta("Livello 16", 301), 100);
}

TEST_F(LevelTable, BonusPerStarWithClaimedFlags) {
    // Row 3 is "Secondo Livello". Passing true as the second argument ignores the claimed flag and
    // returns the plain bonus, 100 here instead of -1.
    row(3).isBonusStar2 = true;
    EXPECT_EQ(table()->get_numeroMonetePerStar1("Secondo Livello", false), 50);
    EXPECT_EQ(table()->get_numeroMonetePerStar2("Secondo Livello", false), -1);
    EXPECT_EQ(table()->get_numeroMonetePerStar2("Secondo Livello", true), 100);
    EXPECT_EQ(table()->get_numeroMonetePerStar3("Secondo Livello", false), 200);
    // An unknown name falls back to row 0, so it takes over both that row's bonus of 200 and its
    // claimed flag.
    row(0).isBonusStar3 = true;
    EXPECT_EQ(table()->get_numeroMonetePerStar3("unknown", false), -1);
    EXPECT_EQ(table()->get_numeroMonetePerStar3("unknown", true), 200);
}

TEST_F(LevelTable, NextScene) {
    // The chain follows the order of the table's 15 named rows and wraps from the last back to the
    // first. Every name it does not know also leads to the first level.
    const std::pair<const char*, const char*> cases[] = {
        {"Livello 16", "Livello 3"},
        {"Livello 3", "Livello_1_first"},
        {"Livello_1_first", "Secondo Livello"},
        {"Secondo Livello", "Livello 8Pulito"},
        {"Livello 8Pulito", "Livello 4 - Runner"},
        {"Livello 4 - Runner", "Livello 13"},
        {"Livello 13", "Livello Under the Water"},
        {"Livello Under the Water", "MareLumb1"},
        {"MareLumb1", "Lava"},
        {"Lava", "Livello 10"},
        {"Livello 10", "Livello 14"},
        {"Livello 14", "Runner Quadro 2"},
        {"Runner Quadro 2", "Livello Under the Water 2"},
        {"Livello Under the Water 2", "Livello 15 labirint"},
        {"Livello 15 labirint", "Livello 16"},
        {"tutorial", "Livello 16"},
        {"livello 16", "Livello 16"},  // exact names only
        {"", "Livello 16"},
    };
    for (const auto& [name, next] : cases) EXPECT_EQ(LevelList::caricaLivelloSuccesivo(name), next) << name;
}

TEST_F(LevelTable, FurthestLevelRisesOnlyAfterTheFirstTwoLevels) {
    struct Case {
        // before and after are the furthest level around the call; saved tells whether the level
        // file was written.
        const char* level;
        int before, after;
        bool saved;
    };
    // Finishing "Livello 16" lifts the value to at least 2 and "Livello 3" to at least 3, and a
    // higher value is kept: 5 stays 5. Other levels leave it alone, so "Livello 13" from 0 stays
    // at 0. The file is written only when the value really rises.
    const Case cases[] = {
        {"Livello 3", 0, 3, true},   {"Livello 3", 2, 3, true},  {"Livello 3", 5, 5, false},
        {"Livello 16", 0, 2, true},  {"Livello 16", 1, 2, true}, {"Livello 16", 2, 2, false},
        {"Livello 13", 0, 0, false}, {"Lava", 9, 9, false},
    };
    const auto levelFile = data.file(Save_Load::getInstance()->level_fileName);
    for (const auto& c : cases) {
        // The file is removed before each case; otherwise one written by an earlier case would
        // look like a save by this one.
        std::filesystem::remove(levelFile);
        table()->currentLevelArrived = c.before;
        const std::string next = table()->incrase_currentLevel_intelligent(c.level);
        // The next scene is returned in every case, whether or not the progress rose.
        EXPECT_EQ(next, LevelList::caricaLivelloSuccesivo(c.level));
        EXPECT_EQ(table()->currentLevelArrived, c.after) << c.level << " from " << c.before;
        EXPECT_EQ(std::filesystem::exists(levelFile), c.saved) << c.level << " from " << c.before;
    }
}

TEST_F(LevelTable, ChapterButtonsToScenes) {
    // In chapters 1 to 3 buttons count from 1 in groups of five: chapter 2, button 3 is row 5 + 3
    // - 1 = 7, and chapter 3, button 5 is row 14. A locked row, a button outside the chapter or an
    // unknown chapter gives an empty string.
    EXPECT_EQ(table()->getNameLevel(2, 3), "");  // row 7 is locked
    row(7).complete = true;
    EXPECT_EQ(table()->getNameLevel(2, 3), "Livello Under the Water");
    EXPECT_EQ(table()->getNameLevel(1, 1), "Livello 16");
    EXPECT_EQ(table()->getNameLevel(4, 1), "");  // chapter 4 takes buttons 15 to 19
    row(14).complete = true;
    EXPECT_EQ(table()->getNameLevel(3, 5), "Livello 15 labirint");
    EXPECT_EQ(table()->getNameLevel(3, 6), "");
    EXPECT_EQ(table()->getNameLevel(1, 0), "");
    EXPECT_EQ(table()->getNameLevel(6, 1), "");
    EXPECT_EQ(table()->getNameLevel(0, 1), "");

    // Rows 15 to 24 have no scene even when unlocked.
    row(15).levelNameScene = "fifteen";
    row(15).complete = true;
    row(24).levelNameScene = "twentyfour";
    row(24).complete = true;
    EXPECT_EQ(table()->getNameLevel(4, 15), "fifteen");
    EXPECT_EQ(table()->getNameLevel(5, 24), "twentyfour");
    EXPECT_EQ(table()->getNameLevel(5, 19), "");
    EXPECT_EQ(table()->getNameLevel(4, 20), "");
}

TEST_F(LevelTable, LevelsOpenInAChapter) {
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(1), 1);
    row(1).complete = true;
    row(2).complete = true;
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(1), 3);
    // The answer is the position of the last unlocked row in the chapter, not a count of unlocked
    // ones: row 3 is still locked here, yet unlocking row 4 gives 5.
    row(4).complete = true;
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(1), 5);
    row(5).complete = true;  // the first row of a chapter does not count
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(2), 1);
    // Row 8 is the fourth row of chapter 2, which starts at row 5, so the result is 4 although
    // rows 6 and 7 are locked. Chapters outside the table answer 1.
    row(8).complete = true;
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(2), 4);
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(0), 1);
    EXPECT_EQ(table()->get_livelli_attivi_del_Chapter(6), 1);
}

TEST_F(LevelTable, ChapterFlagsFromTheLevelReached) {
    struct Case {
        int reached;
        int world;  // the flag set, 0 none
    };
    // Each later world covers five levels, 6 to 10 for world 2 up to 21 to 25 for world 5. Only
    // the flag of the matching range is set: reaching 11 opens world 3 without opening world 2.
    const Case cases[] = {{0, 0},  {5, 0},  {6, 2},  {10, 2}, {11, 3}, {15, 3},
                          {16, 4}, {20, 4}, {21, 5}, {25, 5}, {26, 0}, {-3, 0}};
    for (const auto& c : cases) {
        // Both ways in are tried: the setter, which updates the flags itself, and a direct write
        // to the field followed by the explicit update.
        for (bool viaSetter : {true, false}) {
            LevelList* t = table();
            // No call closes a flag again, so they are cleared by hand before each pass; otherwise
            // flags from earlier cases would remain set.
            t->world2_active = t->world3_active = t->world4_active = t->world5_active = false;
            if (viaSetter) {
                t->setCurrentLevelArrived(c.reached);
            } else {
                t->currentLevelArrived = c.reached;
                t->activeWorldInBaseAlCurrentLevelArrived();
            }
            EXPECT_EQ(t->currentLevelArrived, c.reached);
            const bool flags[] = {t->world2_active, t->world3_active, t->world4_active, t->world5_active};
            // The array starts at world 2, hence the index w - 2. For reached values with no
            // world, such as 26, all four flags must be false.
            for (int w = 2; w <= 5; ++w) EXPECT_EQ(flags[w - 2], w == c.world) << c.reached << " world " << w;
            EXPECT_TRUE(t->world1_active);
        }
    }
    // Flags are only ever opened.
    table()->world3_active = true;
    table()->setCurrentLevelArrived(6);
    EXPECT_TRUE(table()->world3_active);
    EXPECT_TRUE(table()->world2_active);
}

TEST_F(LevelTable, RowOfTheLevelReached) {
    // The level reached is used directly as a zero-based row index, so 2 gives the third row. 25
    // is the first index past the table and -1 lies before it; both give an empty name.
    table()->currentLevelArrived = 0;
    EXPECT_EQ(table()->lastLevelComplete(), "Livello 16");
    table()->currentLevelArrived = 2;
    EXPECT_EQ(table()->lastLevelComplete(), "Livello_1_first");
    table()->currentLevelArrived = 25;
    EXPECT_EQ(table()->lastLevelComplete(), "");
    table()->currentLevelArrived = -1;
    EXPECT_EQ(table()->lastLevelComplete(), "");

    // The opposite direction, from scene name to row index. An unknown name gives 0, which cannot
    // be told apart from a real match on row 0.
    EXPECT_EQ(LevelList::getCurrentLevelarrived("Livello 16"), 0);
    EXPECT_EQ(LevelList::getCurrentLevelarrived("Lava"), 9);
    EXPECT_EQ(LevelList::getCurrentLevelarrived("Livello 15 labirint"), 14);
    EXPECT_EQ(LevelList::getCurrentLevelarrived("tutorial"), 0);
}

TEST_F(LevelTable, LookUpByScene) {
    // The comparison is with the listed entry itself, so the look-up has to hand out the row in
    // the table and not a copy.
    EXPECT_EQ(table()->getLivelloInBaseAlNome("MareLumb1"), table()->listLevel[8]);
    EXPECT_EQ(table()->getLivelloInBaseAlNome(""), table()->listLevel[0]);
    EXPECT_EQ(table()->getLivelloInBaseAlNome("nowhere"), table()->listLevel[0]);
    // Rows 15 to 24 have an empty scene, but an empty name still means row 0.
    EXPECT_EQ(table()->getLivelloInBaseAlNome(""), table()->listLevel[0]);
}

TEST_F(LevelTable, SelectedRow) {
    // The selection always works on row 1, unlocking it and storing the value as its
    // level_max_point. With a single row left, reading falls back to row 0 while writing does
    // nothing, so row 0 keeps its 10.
    table()->setLevelSelect(42);
    EXPECT_TRUE(row(1).complete);
    EXPECT_EQ(row(1).level_max_point, 42);
    EXPECT_EQ(table()->getLevelSelcet(), table()->listLevel[1]);
    table()->listLevel.resize(1);
    EXPECT_EQ(table()->getLevelSelcet(), table()->listLevel[0]);
    table()->setLevelSelect(7);  // no row 1: nothing happens
    EXPECT_EQ(row(0).level_max_point, 10);
}

TEST_F(LevelTable, StarsOfEveryRow) {
    // Both rows get the same 9 points against a level_max_point of 10, so the unlock state is the
    // only relevant difference: row 0 earns its third star and the locked row 1 gets none.
    row(0).maxPointUserInThisLevel = 9;
    row(0).poinUserLevel = 9;
    row(1).maxPointUserInThisLevel = 9;
    row(1).poinUserLevel = 9;  // locked
    table()->settaListaStart();
    EXPECT_TRUE(row(0).star3);
    EXPECT_FALSE(row(1).star1);
}

// A plain TEST, because the LevelTable fixture would build the table. With no row 0 to fall back
// on, look-ups give a null entry, 0 or an empty name, and the bonus is 0 rather than the -1 that
// means claimed.
TEST(LevelTableEmpty, LookUpsOnAnEmptyTableAnswerNothing) {
    shelltest::resetProgress();
    LevelList* t = LevelList::getInstance();
    EXPECT_FALSE(t->getLivelloInBaseAlNome("Livello 16"));
    EXPECT_EQ(t->getNumeroStelleCorrenti("Livello 16", 1000), 0);
    EXPECT_EQ(t->getNumeroMoneteInBaseAlBonusStelletta("Livello 16", 1000), 0);
    EXPECT_EQ(t->get_numeroMonetePerStar1("Livello 16", false), 0);
    EXPECT_EQ(t->getNameLevel(1, 1), "");
    EXPECT_EQ(t->lastLevelComplete(), "");
    EXPECT_FALSE(t->getLevelSelcet());
}

}  // namespace
