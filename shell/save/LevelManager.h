#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/binary_format.h"

// Root record of the level save file: one LevelModel JSON text per row of
// the level table, the sound and music switches and the furthest level
// reached as decimal text. All members are strings; an absent text is null.
class LevelManager {
public:
    using Text = std::optional<std::string>;

    static constexpr std::size_t levelCount = 25;

    Text level1 = "", level2 = "", level3 = "", level4 = "", level5 = "", level6 = "", level7 = "",
         level8 = "", level9 = "", level10 = "", level11 = "", level12 = "", level13 = "",
         level14 = "", level15 = "", level16 = "", level17 = "", level18 = "", level19 = "",
         level20 = "", level21 = "", level22 = "", level23 = "", level24 = "", level25 = "";
    Text soundOn = "";
    Text musicOn = "";
    Text currentLevel = "";

    // Member level<i + 1>, the text of row i.
    Text& levelText(std::size_t i);
    const Text& levelText(std::size_t i) const;

    engine::BinaryRecord toBinaryRecord() const;
    // Throws engine::BinaryFormatError for a record of another class or one
    // that lacks a member or holds one of another type.
    static LevelManager fromBinaryRecord(const engine::BinaryRecord& record);
};
