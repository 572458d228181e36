#pragma once

#include <array>

#include "engine/object_ref.h"
#include "engine/ui.h"

// The player's wallet: white, blue and red coins (1 blue = 10 white,
// 1 red = 100 white), plus the value picked up in the level being played.
// One process-wide instance; the save files store its three counts.
class MoneyScript {
public:
    using Coins = std::array<int, 3>;  // white, blue, red

    inline static const int fattoreDiMoney = 10;

    int moneteInSessione = 0;  // white units picked up in the current level

    int conis_whyte = 0;
    int coins_blue = 0;
    int coins_red = 0;

    // Counters settaText fills; unset unless a caller assigns them.
    engine::Ref<engine::Text> textCoinsWhite;
    engine::Ref<engine::Text> textCoinsBlue;
    engine::Ref<engine::Text> textCoinsRed;

    static MoneyScript* getInstance();

    void resettaMoneteInSessione();
    static void incrementaMoneteInSessione(int monete);
    // Adds white coins with no carry.
    void addCoinsWhite(int white_coins);
    Coins getMyMoneyArray() const;
    // Writes the counts into the three counters when all of them are set.
    void settaText();

    // The counts plus one coin of kind caso (1 white, 2 blue, 3 red) with
    // carry; any other kind gives {0, 0, 0}. The wallet is not touched.
    static Coins VorqinAlgoritm(int Wa, int Ba, int Ra, int caso);
    // A value in white units as {white, blue, red}; a negative value keeps its
    // rest below one red as negative white.
    static Coins converrtiInMoneteTriple(int moneteBonusTotal);
    // Adds a value in white units (negative takes away) and renormalises.
    void addCoins(int coinsDaAggiungere);

    // The wallet's value in white units.
    static float getMoneteToUnicoFloat();
    // A price {white, blue, red} in white units.
    static float getMoneteToUnicoFloat(const Coins& prezzo);

private:
    MoneyScript() = default;
    inline static MoneyScript* instance = nullptr;
};
