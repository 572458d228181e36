/*
 * Gathers rows from four builder functions into one list and checks it twice: first that no name
 * is repeated and that each actual value equals its expected one, then that each row is flagged as
 * constant. The list is built on first use and kept for the process, so both tests read the same
 * rows whichever runs first.
 */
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

TEST(z_nomi, EveryFieldHasItsTypeAndValue) {
    const auto& rows = table();
    EXPECT_EQ(rows.size(), 464u);

    std::set<std::string_view> seen;
    for (const Row& row : rows) {
        EXPECT_TRUE(seen.insert(row.name).second) << "listed twice: " << row.name;
        // Variant equality compares the held alternative before the value, so int 1 and float 1
        // are unequal. Both stream as 1, and only the type word that describe puts in front tells
        // them apart in the message.
        EXPECT_TRUE(row.actual == row.expected)
            << row.name << ": is " << describe(row.actual) << ", expected " << describe(row.expected);
    }
}

// Nothing may write a name at run time: content is authored against them.
TEST(z_nomi, EveryFieldIsAConstant) {
    for (const Row& row : table()) EXPECT_TRUE(row.isConst) << row.name;
}

}  // namespace
