/*
 * Converts the coin counts and weapon texts to and from the binary record of the main save.
 * eachSaveManagerMember visits the three coin counts and then the weapon members by index, with a
 * writer or a reader, so saving and loading keep the same names and order. A weapon index means
 * the same slot in memberNames, in the switch of weaponMember and in the header's weaponNumbers,
 * so the three must change together.
 */
#include "shell/save/SaveManager.h"

#include <stdexcept>

namespace {

constexpr const char* kSaveManagerClass = "SaveManager";

// Entry i must name the member that case i of weaponMember returns; otherwise a text is stored
// under another weapon's name. Index 2 is arma3 here, and weaponNumbers[2] says it holds weapon
// 448.
constexpr std::array<const char*, SaveManager::weaponCount> memberNames{
    "arma1",  "arma2",  "arma3",  "arma4",  "arma5",  "arma6",  "arma7",
    "arma8",  "arma9",  "arma10", "arma11", "arma12", "arma13", "arma14",
    "arma15", "arma16", "arma17", "arma18", "arma19",
    "arma_tipo_electric_sword_blue", "arma_tipo_electric_sword_red",
    "arma_tipo_electric_axe_red",    "arma_tipo_electric_axe_green",
    "arma_tipo_axe_normal",          "arma_tipo_hammer_magic",
    "arma_tipo_sword_dragon",        "arma_tipo_samurai_sword"};

// Returns a reference, const when s is const, so the reader can assign through it.
template <class Self>
auto& weaponMember(Self& s, std::size_t i) {
    switch (i) {
        case 0: return s.arma1;
        case 1: return s.arma2;
        case 2: return s.arma3;
        case 3: return s.arma4;
        case 4: return s.arma5;
        case 5: return s.arma6;
        case 6: return s.arma7;
        case 7: return s.arma8;
        case 8: return s.arma9;
        case 9: return s.arma10;
        case 10: return s.arma11;
        case 11: return s.arma12;
        case 12: return s.arma13;
        case 13: return s.arma14;
        case 14: return s.arma15;
        case 15: return s.arma16;
        case 16: return s.arma17;
        case 17: return s.arma18;
        case 18: return s.arma19;
        case 19: return s.arma_tipo_electric_sword_blue;
        case 20: return s.arma_tipo_electric_sword_red;
        case 21: return s.arma_tipo_electric_axe_red;
        case 22: return s.arma_tipo_electric_axe_green;
        case 23: return s.arma_tipo_axe_normal;
        case 24: return s.arma_tipo_hammer_magic;
        case 25: return s.arma_tipo_sword_dragon;
        case 26: return s.arma_tipo_samurai_sword;
        default: throw std::out_of_range("SaveManager has 27 weapon members");
    }
}

// The members in file order.
template <class Self, class Visit>
void eachSaveManagerMember(Self& s, Visit&& visit) {
    visit("coins_white", s.coins_white);
    visit("coins_blue", s.coins_blue);
    visit("coins_red", s.coins_red);
    for (std::size_t i = 0; i < SaveManager::weaponCount; ++i) visit(memberNames[i], weaponMember(s, i));
}

}  // namespace

SaveManager::Text& SaveManager::weaponText(std::size_t i) { return weaponMember(*this, i); }
const SaveManager::Text& SaveManager::weaponText(std::size_t i) const { return weaponMember(*this, i); }
// Unlike operator[], at() throws std::out_of_range for an index of 27 or more, as weaponText does.
const char* SaveManager::weaponMemberName(std::size_t i) { return memberNames.at(i); }

engine::BinaryRecord SaveManager::toBinaryRecord() const {
    engine::BinaryRecord r(kSaveManagerClass);
    eachSaveManagerMember(*this, engine::BinaryMemberWriter{r});
    return r;
}

SaveManager SaveManager::fromBinaryRecord(const engine::BinaryRecord& record) {
    record.requireClass(kSaveManagerClass);
    SaveManager s;
    eachSaveManagerMember(s, engine::BinaryMemberReader{record});
    return s;
}
