/*
 * Converts text to numbers and colours, works out what is left after a purchase, and checks list
 * indexes. Text is trimmed first, then has to be readable to its end. The converters differ on bad
 * input: StringToINT returns 0, parsetTextToFloat and hexToColor throw, and getColorFromString
 * falls back to a colour with zero alpha, so they cannot be swapped freely.
 */
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui.h"
#include "shell/MoneyScript.h"
#include "utils/zStaticUtils.h"

namespace {

// The blanks a number may carry around it: space, tab, line and page breaks.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Returns a view into the caller's characters without copying, so the text must outlive the
// result. Text made only of blanks becomes an empty view.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Returns -1 for a character that is no digit, because 0 is a real value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Two characters of hexadecimal text, blanks around allowed.
int hexByte(std::string_view pair) {
    const std::string_view digits = trimmed(pair);
    if (digits.empty()) throw std::invalid_argument("no hexadecimal digit in \"" + std::string(pair) + "\"");
    int v = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) throw std::invalid_argument("not a hexadecimal digit in \"" + std::string(pair) + "\"");
        // Shifts the digits read so far one place up: "fF" gives 15, then 15 * 16 + 15 = 255.
        v = v * 16 + d;
    }
    return v;
}

// Expects a non-empty text to remove: an empty one would be found again at the same place forever.
void removeAll(std::string& s, std::string_view what) {
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

template <class List>
bool inRange(const List* list, int i) {
    return list && !list->empty() && i >= 0 && static_cast<std::size_t>(i) < list->size();
}

}  // namespace

int zStaticUtils::StringToINT(const std::string& stringaDaConvertire) {
    std::string_view s = trimmed(stringaDaConvertire);
    // from_chars takes a minus but no plus sign.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this, "+-5" would lose its plus and be read as -5.
        if (s.empty() || s.front() == '-') return 0;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole text and fit an int: " +42 " gives 42, while "12a" and
    // "3000000000" give 0. A caller therefore cannot tell bad text from a real zero.
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) return 0;
    return value;
}

std::string zStaticUtils::integerToString(int intero) { return std::to_string(intero); }

int zStaticUtils::getIntFromText(const engine::Ref<engine::Text>& testo) { return StringToINT(testo.checked()->text); }

// A missing element gives 0, but an element with unreadable text throws. The decimal sign is a
// point whatever the locale: "1.5" is read, while "1,5" stops at the comma and throws.
double zStaticUtils::parsetTextToFloat(const engine::Ref<engine::Text>& testoSlow) {
    const engine::Text* element = testoSlow.get();
    if (!element) return 0;
    std::string_view s = trimmed(element->text);
    // from_chars takes a minus but no plus sign.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') s = {};
    }
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("not a number: \"" + element->text + "\"");
    return value;
}

// Takes RRGGBB or RRGGBBAA, with "0x" or "#" removed first. "#FF8000" gives 255, 128 and 0, each
// divided by 255, with full alpha. Alpha is read only when exactly eight characters remain; at
// other lengths from six up, the first six count and the rest is ignored.
engine::Color zStaticUtils::hexToColor(const std::string& hex) {
    std::string s = hex;
    removeAll(s, "0x");
    removeAll(s, "#");
    if (s.size() < 6) throw std::invalid_argument("a colour needs six hexadecimal digits: \"" + hex + "\"");
    const std::string_view v = s;
    const int r = hexByte(v.substr(0, 2));
    const int g = hexByte(v.substr(2, 2));
    const int b = hexByte(v.substr(4, 2));
    const int a = s.size() == 8 ? hexByte(v.substr(6, 2)) : 255;
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

engine::Color zStaticUtils::getColorFromString(const std::string& hexColo) {
    return engine::Color::parseHtml(hexColo).value_or(engine::Color(0, 0, 0, 0));
}

// Turns wallet and price into one amount in the smallest coin, c[0] + f * c[1] + f * f * c[2],
// subtracts, and splits the rest into three coins again. The sums use 64 bits so that the products
// do not overflow an int.
std::array<int, 3> zStaticUtils::calculateDifference(const std::array<int, 3>& prezzo) {
    const MoneyScript::Coins wallet = MoneyScript::getInstance()->getMyMoneyArray();
    constexpr std::int64_t f = MoneyScript::fattoreDiMoney;
    const auto value = [](const std::array<int, 3>& c) {
        return c[0] + f * c[1] + f * f * static_cast<std::int64_t>(c[2]);
    };
    const std::int64_t d = value(wallet) - value(prezzo);
    // A price equal to or above the wallet gives three zeros, so the result does not show whether
    // the purchase was affordable.
    if (d <= 0) return {0, 0, 0};
    // Wallets stay far inside the int range; a larger rest is held at its edge.
    return MoneyScript::converrtiInMoneteTriple(
        static_cast<int>(std::min<std::int64_t>(d, std::numeric_limits<int>::max())));
}

// Replaces the first number only when both are equal: (1, 5, 5) gives 2, and (1, 5, 3) keeps 5.
int zStaticUtils::chekcControlNumberOk(int minStart, int firstCurrent, int secondCurrent) {
    return firstCurrent == secondCurrent ? minStart + 1 : firstCurrent;
}

// Only the position is checked: true does not mean that the reference stored there still points to
// an object.
bool zStaticUtils::isListIsInRangeGameobject(const ObjectList* list, int i) { return inRange(list, i); }
bool zStaticUtils::isListIsInRangeInt(const std::vector<int>* list, int i) { return inRange(list, i); }
bool zStaticUtils::isListIsInRangeFloat(const std::vector<float>* list, int i) { return inRange(list, i); }
bool zStaticUtils::isListIsInRangeString(const std::vector<std::string>* list, int i) { return inRange(list, i); }
