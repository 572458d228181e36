#include "utils/z_nomi.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ZNomiTable.h"

namespace {

using namespace znomitest;

std::string describe(const Value& v) {
    std::ostringstream out;
    std::visit([&out](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, bool>) {
            out << "bool " << (x ? "true" : "false");
        } else if constexpr (std::is_same_v<T, int>) {
            out << "int " << x;
        } else if constexpr (std::is_same_v<T, float>) {
            out << "float " << x;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out << "text \"" << x << '"';
        } else {
            out << "list {";
            for (const auto& s : x) out << " \"" << s << '"';
            out << " }";
        }
    }, v);
    return out.str();
}

// Every field, in declaration order.
const std::vector<Row>& table() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> all;
        for (auto part : {prefsAndWeaponRows, soundRows, bladeAndAnimationRows, sceneRows}) {
            std::vector<Row> some = part();
            all.insert(all.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
        }
        return all;
    }();
    return rows;
}

// Besides the hand-weapon and laser groups and the nine snd_name_laser* sounds, these are
// set at class initialisation rather than being compile-time constants.
const std::set<std::string_view> initialisedAtFirstUse = {
    "isTestMode", "isPerformance", "isConfigurazionePrimoLancio", "shared_showPresentazione1",
    "isAutoSwipeString", "isJumpAssisted", "isForceAssistedJump", "isAvvertitoUtenteJumpAssisted",
    "snd_exp_bones", "snd_power_up", "snd_power_up_not", "snd_japan_fight", "snd_laser_carica",
    "snd_laser_loop_list_all", "snd_teleport_loop_end", "audioSource_audioTeleport",
    "snd_name_preparazione_laser", "snd_name_preparazione_laser_spada", "snd_jump",
    "tag_fake_box_collider", "argento", "platino", "canvas_super_colpo", "max_super_colpo_spada",
    "name_posizione2", "tag_sfera_container", "nome_panleJumpAssisted", "tag_caduta",
    "listaAnimNonColpibiliBoss", "barriera_nemica", "barriera_nemica_blue", "name_swipe_button",
    "slowMotion", "initDelaySound",
};

TEST(z_nomi, EveryFieldHasItsTypeAndValue) {
    const auto& rows = table();
    EXPECT_EQ(rows.size(), 464u);

    std::set<std::string_view> seen;
    for (const Row& row : rows) {
        EXPECT_TRUE(seen.insert(row.name).second) << "listed twice: " << row.name;
        EXPECT_TRUE(row.actual == row.expected)
            << row.name << ": is " << describe(row.actual) << ", expected " << describe(row.expected);
    }
}

TEST(z_nomi, OnlyTheFieldsSetAtFirstUseAreStatics) {
    int statics = 0;
    int laserSounds = 0;
    std::set<std::string_view> matched;
    for (const Row& row : table()) {
        const bool laserSound = row.group == sounds && row.name.starts_with("snd_name_laser");
        laserSounds += laserSound ? 1 : 0;
        const bool listed = initialisedAtFirstUse.contains(row.name);
        if (listed) matched.insert(row.name);
        const bool isStatic = row.group == handWeapons || row.group == lasers || laserSound || listed;
        statics += isStatic ? 1 : 0;
        EXPECT_EQ(row.isConst, !isStatic) << row.name;
    }
    EXPECT_EQ(laserSounds, 9);
    EXPECT_EQ(matched.size(), initialisedAtFirstUse.size()) << "a listed name is not a field";
    EXPECT_EQ(statics, 76);
}

}  // namespace
