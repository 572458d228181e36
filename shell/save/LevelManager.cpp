/*
 * Converts the level save record to and from the engine's binary record. One walk, eachMember,
 * names the members in a fixed order; toBinaryRecord hands it a writer and fromBinaryRecord a
 * reader, so both directions share names and order. Rows are reached by zero-based index through
 * one switch, which levelText uses too.
 */
#include "shell/save/LevelManager.h"

#include <stdexcept>

namespace {

constexpr const char* className = "LevelManager";

// Row indexes start at 0 and member names at 1: i = 0 gives level1, i = 24 gives level25.
std::string levelMemberName(std::size_t i) { return "level" + std::to_string(i + 1); }

// Self deduces as const or non-const, so the one switch serves both levelText overloads, the
// writer and the reader. An index of 25 or more throws std::out_of_range.
template <class Self>
auto& levelMember(Self& s, std::size_t i) {
    switch (i) {
        case 0: return s.level1;
        case 1: return s.level2;
        case 2: return s.level3;
        case 3: return s.level4;
        case 4: return s.level5;
        case 5: return s.level6;
        case 6: return s.level7;
        case 7: return s.level8;
        case 8: return s.level9;
        case 9: return s.level10;
        case 10: return s.level11;
        case 11: return s.level12;
        case 12: return s.level13;
        case 13: return s.level14;
        case 14: return s.level15;
        case 15: return s.level16;
        case 16: return s.level17;
        case 17: return s.level18;
        case 18: return s.level19;
        case 19: return s.level20;
        case 20: return s.level21;
        case 21: return s.level22;
        case 22: return s.level23;
        case 23: return s.level24;
        case 24: return s.level25;
        default: throw std::out_of_range("LevelManager has 25 level members");
    }
}

// The members in file order.
template <class Self, class Visit>
void eachMember(Self& s, Visit&& visit) {
    for (std::size_t i = 0; i < LevelManager::levelCount; ++i) visit(levelMemberName(i), levelMember(s, i));
    visit("soundOn", s.soundOn);
    visit("musicOn", s.musicOn);
    visit("currentLevel", s.currentLevel);
}

}  // namespace

LevelManager::Text& LevelManager::levelText(std::size_t i) { return levelMember(*this, i); }
const LevelManager::Text& LevelManager::levelText(std::size_t i) const { return levelMember(*this, i); }

engine::BinaryRecord LevelManager::toBinaryRecord() const {
    engine::BinaryRecord r(className);
    eachMember(*this, engine::BinaryMemberWriter{r});
    return r;
}

LevelManager LevelManager::fromBinaryRecord(const engine::BinaryRecord& record) {
    record.requireClass(className);
    LevelManager m;
    eachMember(m, engine::BinaryMemberReader{record});
    return m;
}
