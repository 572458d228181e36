#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/binary_format.h"

// Root record of the main save file: the wallet's three counts and one JSON
// text per weapon. Class name, member names, types and order are the file
// format; an absent text is a null entry.
class SaveManager {
public:
    using Text = std::optional<std::string>;

    static constexpr std::size_t weaponCount = 27;
    // The weapon number stored in each weapon member, in member order.
    static constexpr std::array<int, weaponCount> weaponNumbers{
        1,  4,  448, 2,  3,  11, 13, 14, 15, 16, 17, 12, 18, 19,
        20, 21, 22,  23, 24, 430, 431, 432, 433, 444, 445, 446, 447};

    int coins_white = 0;
    int coins_blue = 0;
    int coins_red = 0;
    Text arma1 = "", arma2 = "", arma3 = "", arma4 = "", arma5 = "", arma6 = "", arma7 = "",
         arma8 = "", arma9 = "", arma10 = "", arma11 = "", arma12 = "", arma13 = "", arma14 = "",
         arma15 = "", arma16 = "", arma17 = "", arma18 = "", arma19 = "";
    // Until written, each holds its own member name.
    Text arma_tipo_electric_sword_blue = "arma_tipo_electric_sword_blue";
    Text arma_tipo_electric_sword_red = "arma_tipo_electric_sword_red";
    Text arma_tipo_electric_axe_red = "arma_tipo_electric_axe_red";
    Text arma_tipo_electric_axe_green = "arma_tipo_electric_axe_green";
    Text arma_tipo_axe_normal = "arma_tipo_axe_normal";
    Text arma_tipo_hammer_magic = "arma_tipo_hammer_magic";
    Text arma_tipo_sword_dragon = "arma_tipo_sword_dragon";
    Text arma_tipo_samurai_sword = "arma_tipo_samurai_sword";

    // Weapon member i (0 = arma1 ... 26 = arma_tipo_samurai_sword), which
    // holds weapon weaponNumbers[i].
    Text& weaponText(std::size_t i);
    const Text& weaponText(std::size_t i) const;
    static const char* weaponMemberName(std::size_t i);

    engine::BinaryRecord toBinaryRecord() const;
    // Throws engine::BinaryFormatError for a record of another class or one
    // that lacks a member or holds one of another type.
    static SaveManager fromBinaryRecord(const engine::BinaryRecord& record);
};
