/*
 * Checks the number, colour, money and range helpers of zStaticUtils against tables of inputs and
 * expected results. Most tests walk a local table and wrap each row in SCOPED_TRACE, so a failure
 * names the row that caused it. The money tests first write the wallet into the shared MoneyScript
 * instance, which the helper reads, and their fixture empties it again afterwards. The tests on
 * text elements build their own engine::Game, because a Text component has to sit on a game
 * object.
 */
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/ui.h"
#include "shell/MoneyScript.h"

using engine::Color;

namespace {

// EXPECT_FLOAT_EQ tolerates a few units of rounding, so channels computed as n / 255 need not
// match bit for bit. The checks are non-fatal, so one call reports each channel that differs.
void expectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Dividing by 255.0f keeps the division in floating point; an int divisor would turn every value
// below 255 into 0. byte(128) is about 0.502, not 0.5.
constexpr float byte(int v) { return v / 255.0f; }

}  // namespace

TEST(StringToINT, Table) {
    // A result of 0 is ambiguous: "0" and "abc" both give it, so a caller can't detect bad text
    // from the value. Blanks are accepted around the number but not between sign and digits, and
    // out-of-range values give 0 instead of being clamped.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"\t42\n", 42},
        {"+5", 5},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", 0},  // beyond 32 bits
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"1.5", 0},
        {"abc", 0},
        {"12abc", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+", 0},
        {"+-3", 0},
        {"- 3", 0},
        {"1 2", 0},
        {"0x1F", 0},
    };
    for (const auto& [text, value] : cases) {
        // The added quotes make rows that consist of blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_EQ(zStaticUtils::StringToINT(text), value);
    }
}

TEST(IntegerToString, DecimalWithMinus) {
    EXPECT_EQ(zStaticUtils::integerToString(0), "0");
    EXPECT_EQ(zStaticUtils::integerToString(135), "135");
    EXPECT_EQ(zStaticUtils::integerToString(-7), "-7");
    EXPECT_EQ(zStaticUtils::integerToString(INT_MIN), "-2147483648");
    // INT_MIN has no positive counterpart in a 32-bit int, so code that negates first and then
    // handles digits would overflow. The round trip covers both directions.
    EXPECT_EQ(zStaticUtils::StringToINT(zStaticUtils::integerToString(INT_MIN)), INT_MIN);
}

TEST(HexToColor, Table) {
    struct Case {
        const char* text;
        Color colour;
    };
    // Digits are read in pairs once the prefix is gone: "004B20FF" gives 0x00, 0x4B = 75, 0x20 =
    // 32 and alpha 0xFF. In " F F F" each pair is a blank and an F, hence 15 three times. Alpha is
    // read only when exactly eight digits remain; other accepted lengths are opaque.
    const Case cases[] = {
        {"004B20FF", {0, byte(75), byte(32), 1}},
        {"600012FF", {byte(96), 0, byte(18), 1}},
        {"#600012FF", {byte(96), 0, byte(18), 1}},
        {"0x600012FF", {byte(96), 0, byte(18), 1}},
        {"600012", {byte(96), 0, byte(18), 1}},          // six digits: opaque
        {"60001280", {byte(96), 0, byte(18), byte(128)}},
        {"ff8000", {1, byte(128), 0, 1}},                 // either case
        {"6000120", {byte(96), 0, byte(18), 1}},          // seven: the alpha digit is ignored
        {"600012FF00", {byte(96), 0, byte(18), 1}},       // more than eight: alpha 255
        {" F F F", {byte(15), byte(15), byte(15), 1}},    // blanks around a pair
        {"##6000#12", {byte(96), 0, byte(18), 1}},        // every "#" goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectColor(zStaticUtils::hexToColor(c.text), c.colour);
    }
}

TEST(HexToColor, ShortOrNonHexTextFails) {
    // The rows fail for different reasons: "#ABCDE" has five digits left, "GG0000" and "00ZZ00"
    // hold letters outside hex, "0000-1" has a sign inside a pair, and "  0000" is long enough but
    // its first pair is all blank.
    for (const char* text : {"", "#", "12345", "#ABCDE", "GG0000", "00ZZ00", "0000-1", "  0000"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(zStaticUtils::hexToColor(text), std::invalid_argument);
    }
}

TEST(GetColorFromString, HtmlNotationOrAllZero) {
    // Short forms double each digit, so the 8 in "#F008" becomes 0x88 = 136.
    expectColor(zStaticUtils::getColorFromString("#F00"), {1, 0, 0, 1});
    expectColor(zStaticUtils::getColorFromString("#F008"), {1, 0, 0, byte(0x88)});
    expectColor(zStaticUtils::getColorFromString("#004B20"), {0, byte(75), byte(32), 1});
    expectColor(zStaticUtils::getColorFromString("#004B2080"), {0, byte(75), byte(32), byte(128)});
    // Bad text gives a transparent zero colour here, where hexToColor throws. The "#" is required
    // too: six bare digits are fine for hexToColor but not for this function.
    for (const char* bad : {"", "004B20", "#12", "#12345", "#GGGGGG", "not a colour"}) {
        SCOPED_TRACE(bad);
        expectColor(zStaticUtils::getColorFromString(bad), {0, 0, 0, 0});
    }
}

class CalculateDifference : public ::testing::Test {
protected:
    // The wallet lives in a singleton that outlasts the test, so coins left in it would leak into
    // later tests.
    void TearDown() override { setWallet({0, 0, 0}); }
    // The array order is white, blue, red, worth 1, 10 and 100 in the sums below.
    static void setWallet(std::array<int, 3> c) {
        MoneyScript* m = MoneyScript::getInstance();
        m->conis_whyte = c[0];
        m->coins_blue = c[1];
        m->coins_red = c[2];
    }
};

TEST_F(CalculateDifference, Table) {
    struct Case {
        std::array<int, 3> wallet, price, left;
    };
    // In the fourth row 1200 - 34 = 1166 comes back as 6 white, 6 blue and 11 red: red has no
    // higher coin to carry into. A price above the wallet gives the same zeros as an exact
    // payment, so the result doesn't tell them apart.
    const Case cases[] = {
        {{5, 3, 1}, {7, 2, 0}, {8, 0, 1}},  // 135 - 27 = 108
        {{0, 0, 1}, {0, 0, 1}, {0, 0, 0}},  // nothing left
        {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},  // price higher
        {{0, 0, 12}, {4, 3, 0}, {6, 6, 11}},
        {{9, 9, 0}, {0, 9, 0}, {9, 0, 0}},
        {{0, 0, 3}, {0, 0, 1}, {0, 0, 2}},
        {{25, 0, 0}, {0, 0, 0}, {5, 2, 0}},  // an unnormal wallet comes back normal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.wallet) + " - " + testing::PrintToString(c.price));
        setWallet(c.wallet);
        EXPECT_EQ(zStaticUtils::calculateDifference(c.price), c.left);
        // In the last row the wallet keeps its 25 white coins; only the returned array is
        // normalised.
        EXPECT_EQ(MoneyScript::getInstance()->getMyMoneyArray(), c.wallet);  // not charged
    }
}

TEST_F(CalculateDifference, HugeWalletDoesNotWrapNegative) {
    // INT_MAX reds are worth 214748364700, which in 32-bit arithmetic would wrap to -100.
    setWallet({0, 0, INT_MAX});
    const std::array<int, 3> left = zStaticUtils::calculateDifference({0, 0, 0});
    EXPECT_GT(left[2], 0);
    EXPECT_NE(left[0], zStaticUtils::constant_soldi_negativo);
}

TEST(ChekcControlNumberOk, EqualGivesNextOfMinimum) {
    // Equal second and third arguments give the first plus one, so 3 becomes 4; otherwise the
    // second comes back unchanged.
    EXPECT_EQ(zStaticUtils::chekcControlNumberOk(3, 5, 5), 4);
    EXPECT_EQ(zStaticUtils::chekcControlNumberOk(3, 5, 6), 5);
    EXPECT_EQ(zStaticUtils::chekcControlNumberOk(-1, 0, 0), 0);
}

TEST(IsListIsInRange, AllFourKinds) {
    const std::vector<int> ints{4, 5};
    const std::vector<float> floats{1.5f};
    const std::vector<std::string> texts{"a", "b", "c"};
    const zStaticUtils::ObjectList objects(2);
    const std::vector<int> noInts;

    EXPECT_TRUE(zStaticUtils::isListIsInRangeInt(&ints, 0));
    EXPECT_TRUE(zStaticUtils::isListIsInRangeInt(&ints, 1));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeInt(&ints, 2));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeInt(&ints, -1));
    // A null list counts as out of range and doesn't throw, so callers need no null check of their
    // own.
    EXPECT_FALSE(zStaticUtils::isListIsInRangeInt(nullptr, 0));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeInt(&noInts, 0));

    EXPECT_TRUE(zStaticUtils::isListIsInRangeFloat(&floats, 0));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeFloat(&floats, 1));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeFloat(nullptr, 0));

    EXPECT_TRUE(zStaticUtils::isListIsInRangeString(&texts, 2));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeString(&texts, 3));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeString(nullptr, 0));

    // Entries that are missing objects still count.
    EXPECT_TRUE(zStaticUtils::isListIsInRangeGameobject(&objects, 1));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeGameobject(&objects, 2));
    EXPECT_FALSE(zStaticUtils::isListIsInRangeGameobject(nullptr, 0));
}

class TextElementNumbers : public ::testing::Test {
protected:
    // Each call makes a new object in the fixture's game, and gtest builds a new fixture for each
    // test.
    engine::Text* text(const std::string& shown) {
        auto* t = game.createObject("text")->addComponent<engine::Text>();
        t->text = shown;
        return t;
    }
    engine::Game game;
};

TEST_F(TextElementNumbers, IntFromTextOfAPresentElement) {
    EXPECT_EQ(zStaticUtils::getIntFromText(text("42")), 42);
    EXPECT_EQ(zStaticUtils::getIntFromText(text(" -3 ")), -3);
    EXPECT_EQ(zStaticUtils::getIntFromText(text("x3")), 0);
    // A missing element throws, while unreadable text such as "x3" quietly gives 0.
    EXPECT_THROW(zStaticUtils::getIntFromText(nullptr), engine::MissingReferenceError);
}

TEST_F(TextElementNumbers, FloatFromText) {
    // These values are exact in binary, so the comparison as double holds even for a result
    // computed as float. A value like 0.1 would not have that property.
    const std::pair<const char*, double> cases[] = {
        {"3", 3}, {"0", 0}, {"2.5", 2.5}, {" -1.25 ", -1.25}, {"+4", 4}, {"1e2", 100}, {".5", 0.5},
    };
    for (const auto& [shown, value] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_DOUBLE_EQ(zStaticUtils::parsetTextToFloat(text(shown)), value);
    }
    // Unlike getIntFromText, a missing element gives 0 here.
    EXPECT_DOUBLE_EQ(zStaticUtils::parsetTextToFloat(nullptr), 0);
}

TEST_F(TextElementNumbers, FloatFromTextThatIsNotANumberFails) {
    // The two parsers also differ on bad text: this one throws where the int version returns 0. A
    // decimal comma and trailing text after a number are both rejected.
    for (const char* shown : {"", "abc", "3 s", "1,5", "+-1", "--1"}) {
        SCOPED_TRACE(shown);
        EXPECT_THROW(zStaticUtils::parsetTextToFloat(text(shown)), std::invalid_argument);
    }
}
