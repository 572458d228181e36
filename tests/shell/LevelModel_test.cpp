/*
 * Checks how a level record is turned into text and back, and how its stars follow from its
 * points. SaveToString and loadFromString are tested against each other and against fixed texts,
 * including texts that must be refused, and setStar is run over a table of points and maxima. Each
 * case builds or parses its own records, so the cases do not depend on order.
 */
#include "shell/LevelModel.h"

#include <gtest/gtest.h>

#include "shell/LevelList.h"

namespace {

// The whole string is compared, so member order, spacing and number form are all part of the
// contract, not just the values.
TEST(LevelModel, FirstRowTextByteForByte) {
    const auto row0 = LevelList::rigaIniziale(0);
    ASSERT_TRUE(row0);
    EXPECT_EQ(row0->SaveToString(),
              R"({"complete":true,"levelNameScene":"Livello 16","poinUserLevel":0,"maxPointUserInThisLevel":0,)"
              R"("level_number":1,"level_max_point":10,"star1":false,"star2":false,"star3":false,)"
              R"("star1Check":200,"star2Check":300,"star3Check":360,"bonusStar1":50,"isBonusStar1":false,)"
              R"("bonusStar2":100,"isBonusStar2":false,"bonusStar3":200,"isBonusStar3":false})");
}

TEST(LevelModel, NewRecordHasAnEmptySceneAndWritesIt) {
    const LevelModel m;
    EXPECT_EQ(m.levelNameScene, "");
    EXPECT_NE(m.SaveToString().find(R"("levelNameScene":"")"), std::string::npos);
}

TEST(LevelModel, TextReadsBackEqual) {
    // The quotes inside the name need escaping and the points are negative, so the round trip
    // fails if either is lost on the way.
    LevelModel m;
    m.complete = true;
    m.levelNameScene = "Livello \"15\" labirint";
    m.poinUserLevel = -4;
    m.maxPointUserInThisLevel = 9;
    m.level_number = 15;
    m.level_max_point = 77;
    m.star1 = true;
    m.star3 = true;
    m.star1Check = 3533;
    m.star2Check = 4620;
    m.star3Check = 5272;
    m.bonusStar1 = 400;
    m.isBonusStar1 = true;
    m.bonusStar2 = 800;
    m.bonusStar3 = 1000;
    m.isBonusStar3 = true;
    const auto back = LevelModel::loadFromString(m.SaveToString());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m);
}

TEST(LevelModel, UnreadableTextsGiveNoRecord) {
    const char* texts[] = {
        "",
        "not json",
        "[1,2]",
        R"({"complete":"yes"})",          // wrong kind
        R"({"level_number":1.5})",        // not an integer
        R"({"star1Check":4294967296})",   // beyond 32 bits
        R"({"levelNameScene":3})",
        R"({"complete":true)",            // cut short
    };
    for (const char* t : texts) EXPECT_FALSE(LevelModel::loadFromString(t)) << t;
}

TEST(LevelModel, MissingMembersKeepTheirDefaults) {
    // A null text is accepted and leaves the name empty, while the number 3 in its place is
    // refused above. The unknown member "extra" is skipped.
    const auto m = LevelModel::loadFromString(R"({"level_number":3,"levelNameScene":null,"extra":1})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->level_number, 3);
    EXPECT_EQ(m->levelNameScene, "");
    EXPECT_FALSE(m->complete);
    EXPECT_EQ(m->star1Check, 0);
}

// Between the limits the comparison is strict: with a maximum of 9, 4 or 5 points give one star,
// exactly 6 gives none, 7 gives two, and 9 or more gives three. With 0 of 0 the points already
// equal the maximum, so all three are expected.
TEST(LevelModel, StarsFromPoints) {
    struct Case {
        bool complete;
        int points, max;
        bool s1, s2, s3;
    };
    // max 9: third 3, two thirds 6.
    const Case cases[] = {
        {false, 9, 9, false, false, false},  // a locked level earns nothing
        {true, 2, 9, false, false, false},
        {true, 3, 9, false, false, false},   // at one third: no star
        {true, 4, 9, true, false, false},
        {true, 5, 9, true, false, false},
        {true, 6, 9, false, false, false},   // at two thirds: no star
        {true, 7, 9, true, true, false},
        {true, 8, 9, true, true, false},
        {true, 9, 9, true, true, true},
        {true, 12, 9, true, true, true},
        {true, 0, 0, true, true, true},
    };
    for (const auto& c : cases) {
        LevelModel m;
        m.complete = c.complete;
        m.poinUserLevel = c.points;
        m.maxPointUserInThisLevel = c.max;
        m.star1 = m.star2 = m.star3 = true;  // recomputed, not only added
        m.setStar();
        EXPECT_EQ(m.star1, c.s1) << c.points << "/" << c.max;
        EXPECT_EQ(m.star2, c.s2) << c.points << "/" << c.max;
        EXPECT_EQ(m.star3, c.s3) << c.points << "/" << c.max;
    }
}

}  // namespace
