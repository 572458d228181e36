/*
 * Checks the coin wallet: three counters where ten white make a blue and ten blue make a red. The
 * static functions for carrying, splitting and valuing coins are tested on plain numbers, while
 * addCoins, the pickup total and the on-screen counters act on the one shared instance. That
 * instance outlives each case, so the fixture zeroes its coins and pickup total first.
 */
#include "shell/MoneyScript.h"

#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/ui.h"

namespace {

using Coins = MoneyScript::Coins;

class Wallet : public ::testing::Test {
protected:
    void SetUp() override { set({0, 0, 0}); MoneyScript::getInstance()->moneteInSessione = 0; }
    static void set(const Coins& c) {
        MoneyScript* m = MoneyScript::getInstance();
        m->conis_whyte = c[0];
        m->coins_blue = c[1];
        m->coins_red = c[2];
    }
    static Coins get() { return MoneyScript::getInstance()->getMyMoneyArray(); }
};

// Code elsewhere may hold the pointer for the whole run, so repeated calls must give the same
// object.
TEST_F(Wallet, OneInstanceForTheWholeRun) {
    EXPECT_EQ(MoneyScript::getInstance(), MoneyScript::getInstance());
    EXPECT_EQ(MoneyScript::fattoreDiMoney, 10);
}

TEST_F(Wallet, OneCoinCarry) {
    struct Case {
        int w, b, r, caso;
        Coins expected;
    };
    // Kinds 1, 2 and 3 add a white, blue or red coin. In the first row the tenth white empties
    // white and adds a blue, which is then the tenth blue, so 9, 9, 4 becomes 0, 0, 5. An unknown
    // kind yields three zeros, not the unchanged wallet.
    const Case cases[] = {
        {9, 9, 4, 1, {0, 0, 5}},  // white carries through blue into red
        {9, 0, 0, 1, {0, 1, 0}},
        {2, 3, 0, 1, {3, 3, 0}},
        {3, 9, 0, 2, {3, 0, 1}},  // blue carries into red
        {3, 4, 0, 2, {3, 5, 0}},
        {3, 2, 1, 3, {3, 2, 2}},
        {3, 2, 1, 7, {0, 0, 0}},  // unknown kind
        {3, 2, 1, 0, {0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyScript::VorqinAlgoritm(c.w, c.b, c.r, c.caso), c.expected)
            << c.w << "," << c.b << "," << c.r << " + kind " << c.caso;
}

TEST_F(Wallet, OneCoinCarryKeepsEveryNormalWalletNormalAndAddsTheCoinsValue) {
    // Indexed by kind, so slot 0 is filler: the loop starts at kind 1. For 9, 9, 2 and a white
    // coin the sum is 299 + 1 = 300, which has to come back as 0, 0, 3.
    const int value[] = {0, 1, 10, 100};
    for (int w = 0; w < 10; ++w)
        for (int b = 0; b < 10; ++b)
            for (int r = 0; r < 3; ++r)
                for (int caso = 1; caso <= 3; ++caso) {
                    const Coins c = MoneyScript::VorqinAlgoritm(w, b, r, caso);
                    EXPECT_GE(c[0], 0);
                    EXPECT_LE(c[0], 9);
                    EXPECT_GE(c[1], 0);
                    EXPECT_LE(c[1], 9);
                    EXPECT_EQ(c[0] + 10 * c[1] + 100 * c[2], w + 10 * b + 100 * r + value[caso])
                        << w << "," << b << "," << r << " + kind " << caso;
                }
}

TEST_F(Wallet, SplitIntoThreeDenominations) {
    struct Case {
        int total;
        Coins expected;
    };
    // Red has no upper limit: 1234 is 12 red, 3 blue and 4 white. Negative totals divide towards
    // zero and the remainder stays whole in white, so -150 gives -1 red and -50 white with no
    // blue.
    const Case cases[] = {
        {0, {0, 0, 0}},     {100, {0, 0, 1}},  {109, {9, 0, 1}},   {1234, {4, 3, 12}},
        {99, {9, 9, 0}},    {10, {0, 1, 0}},   {-5, {-5, 0, 0}},   {-105, {-5, 0, -1}},
        {-150, {-50, 0, -1}},
    };
    for (const auto& c : cases) EXPECT_EQ(MoneyScript::converrtiInMoneteTriple(c.total), c.expected) << c.total;
}

TEST_F(Wallet, AddCoinsRenormalises) {
    struct Case {
        Coins before;
        int add;
        Coins after;
    };
    // The wallet is valued as one total, changed, then split again: 7, 9, 0 is 97, plus 15 is 112,
    // giving 2, 1, 1. Likewise 102 - 3 = 99 gives 9, 9, 0.
    const Case cases[] = {
        {{7, 9, 0}, 15, {2, 1, 1}},
        {{2, 0, 1}, -3, {9, 9, 0}},   // borrows across both denominations
        {{0, 0, 0}, 1234, {4, 3, 12}},
        {{14, 12, 0}, 0, {4, 3, 1}},  // an abnormal wallet is normalised
        {{0, 0, 0}, -5, {-5, 0, 0}},  // below zero: the split of a negative total
    };
    for (const auto& c : cases) {
        set(c.before);
        MoneyScript::getInstance()->addCoins(c.add);
        EXPECT_EQ(get(), c.after) << c.add;
    }
}

// Unlike addCoins this only raises the white counter, so the wallet may hold more than nine whites
// afterwards.
TEST_F(Wallet, AddWhiteHasNoCarry) {
    set({9, 9, 0});
    MoneyScript::getInstance()->addCoinsWhite(5);
    EXPECT_EQ(get(), (Coins{14, 9, 0}));
}

TEST_F(Wallet, ValueInWhiteUnits) {
    EXPECT_FLOAT_EQ(MoneyScript::getMoneteToUnicoFloat({5, 2, 1}), 125.0f);
    EXPECT_FLOAT_EQ(MoneyScript::getMoneteToUnicoFloat({0, 0, 0}), 0.0f);
    set({3, 4, 12});
    // Without an argument the live wallet is valued: 3 + 40 + 1200 = 1243.
    EXPECT_FLOAT_EQ(MoneyScript::getMoneteToUnicoFloat(), 1243.0f);
}

TEST_F(Wallet, LevelPickupTotal) {
    MoneyScript::incrementaMoneteInSessione(10);
    MoneyScript::incrementaMoneteInSessione(1);
    EXPECT_EQ(MoneyScript::getInstance()->moneteInSessione, 11);
    MoneyScript::getInstance()->resettaMoneteInSessione();
    EXPECT_EQ(MoneyScript::getInstance()->moneteInSessione, 0);
}

TEST_F(Wallet, CountersAreWrittenOnlyWhenAllThreeAreSet) {
    engine::Game game;
    auto* canvas = game.createObject("Canvas");
    auto* white = game.createObject("white", canvas)->addComponent<engine::Text>();
    auto* blue = game.createObject("blue", canvas)->addComponent<engine::Text>();
    auto* red = game.createObject("red", canvas)->addComponent<engine::Text>();
    for (auto* t : {white, blue, red}) t->text = "-";
    set({3, 0, 120});
    MoneyScript* m = MoneyScript::getInstance();
    m->textCoinsWhite = white;
    m->textCoinsBlue = blue;
    m->settaText();
    // Two of three counters are set, so not even those two may be written.
    EXPECT_EQ(white->text, "-");

    m->textCoinsRed = red;
    m->settaText();
    EXPECT_EQ(white->text, "3");
    EXPECT_EQ(blue->text, "0");
    EXPECT_EQ(red->text, "120");

    game.destroy(red->gameObject());
    // The step lets the destruction take effect before the counters are used again.
    game.step(1 / 60.f);
    set({4, 4, 4});
    m->settaText();  // a destroyed counter counts as unset
    EXPECT_EQ(white->text, "3");
    // The wallet outlives this local game, so the pointers are cleared before the texts go away
    // with it.
    m->textCoinsWhite = m->textCoinsBlue = m->textCoinsRed = nullptr;
}

}  // namespace
