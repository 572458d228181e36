/*
 * Does the wallet's arithmetic in steps of fattoreDiMoney. An amount is flattened to white units
 * in 64 bits, held to the int range and split back into white, blue and red. The static functions
 * and addCoins reach the counts through the one instance that getInstance makes on first use.
 */
#include "shell/MoneyScript.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "utils/zStaticUtils.h"

namespace {

// Wallet totals stay far below the int range in play; a sum that would leave
// it is held at the edge instead of wrapping.
int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

// Because f is 64-bit, the products are widened before they can overflow an int. With 3 white, 2
// blue and 1 red the result is 3 + 20 + 100 = 123.
std::int64_t valueOf(int white, int blue, int red) {
    const std::int64_t f = MoneyScript::fattoreDiMoney;
    return white + f * blue + f * f * red;
}

}  // namespace

MoneyScript* MoneyScript::getInstance() {
    if (!instance) instance = new MoneyScript();
    return instance;
}

void MoneyScript::resettaMoneteInSessione() { getInstance()->moneteInSessione = 0; }

void MoneyScript::incrementaMoneteInSessione(int monete) {
    MoneyScript* m = getInstance();
    // The cast comes before the addition: two ints added first could overflow before clampToInt
    // sees the sum.
    m->moneteInSessione = clampToInt(static_cast<std::int64_t>(m->moneteInSessione) + monete);
}

void MoneyScript::addCoinsWhite(int white_coins) {
    conis_whyte = clampToInt(static_cast<std::int64_t>(conis_whyte) + white_coins);
}

MoneyScript::Coins MoneyScript::getMyMoneyArray() const { return {conis_whyte, coins_blue, coins_red}; }

void MoneyScript::settaText() {
    if (!textCoinsWhite || !textCoinsBlue || !textCoinsRed) return;
    const MoneyScript* m = getInstance();
    textCoinsWhite->text = zStaticUtils::integerToString(m->conis_whyte);
    textCoinsBlue->text = zStaticUtils::integerToString(m->coins_blue);
    textCoinsRed->text = zStaticUtils::integerToString(m->coins_red);
}

// Each carry moves up one kind. For a blue coin on {4, 9, 1}, (9 + 1) % 10 leaves 0 blue and (9 +
// 1) / 10 adds one red, giving {4, 0, 2}.
MoneyScript::Coins MoneyScript::VorqinAlgoritm(int Wa, int Ba, int Ra, int caso) {
    const int f = fattoreDiMoney;
    switch (caso) {
        case 3:
            return {Wa, Ba, Ra + 1};
        case 2:
            return {Wa, (Ba + 1) % f, Ra + (Ba + 1) / f};
        case 1: {
            const int white = (Wa + 1) % f;
            const int carry = (Wa + 1) / f;
            // This branch means blue stays below ten: {9, 4, 0} plus a white coin gives {0, 5, 0}.
            // With white and blue at most 9, the other branch is reached only at exactly ten blue,
            // so {9, 9, 0} becomes {0, 0, 1}.
            if ((Ba + carry) / f <= 0) {
                const int blue = Ba + carry;
                return {white, blue, Ra + blue / f};
            }
            return {white, 0, Ra + 1};
        }
        default:
            return {0, 0, 0};
    }
}

// Integer division truncates toward zero. 257 gives 2 red, rest 57, then 5 blue and 7 white; -257
// gives -2 red and a rest of -57, which stays white because blue is taken only from a rest of at
// least 1.
MoneyScript::Coins MoneyScript::converrtiInMoneteTriple(int moneteBonusTotal) {
    const int f = fattoreDiMoney;
    const int red = moneteBonusTotal / (f * f);
    const int rest = moneteBonusTotal - red * f * f;
    const int blue = rest >= 1 ? rest / f : 0;
    return {rest - blue * f, blue, red};
}

void MoneyScript::addCoins(int coinsDaAggiungere) {
    MoneyScript* m = getInstance();
    // The whole wallet is recomputed, so white coins left uncarried by addCoinsWhite are carried
    // here too: {9, 9, 0} plus 5 is 104, stored as {4, 0, 1}.
    const std::int64_t total = valueOf(m->conis_whyte, m->coins_blue, m->coins_red) + coinsDaAggiungere;
    const Coins split = converrtiInMoneteTriple(clampToInt(total));
    m->conis_whyte = split[0];
    m->coins_blue = split[1];
    m->coins_red = split[2];
}

float MoneyScript::getMoneteToUnicoFloat() {
    const MoneyScript* m = getInstance();
    return static_cast<float>(valueOf(m->conis_whyte, m->coins_blue, m->coins_red));
}

float MoneyScript::getMoneteToUnicoFloat(const Coins& prezzo) {
    const std::int64_t f = fattoreDiMoney;
    // Nested form of the same sum as valueOf: {3, 2, 1} gives 3 + 10 * (2 + 10 * 1) = 123.
    return static_cast<float>(prezzo[0] + f * (prezzo[1] + f * static_cast<std::int64_t>(prezzo[2])));
}
