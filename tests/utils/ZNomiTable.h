#pragma once
// The rows of the z_nomi table: each field with its role group, its value and
// the value expected, written out independently of the header so that a slip
// in either shows up. The parts of the table live in files of their own, by
// role, so that they compile side by side.

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "utils/z_nomi.h"

namespace znomitest {

// The variant index carries the field's type, so a float stored as an int (or a
// number stored as text) fails as surely as a wrong value.
using Value = std::variant<bool, int, float, std::string, std::vector<std::string>>;

// Role groups of the fields, in declaration order.
enum Group { prefs, handWeapons, lasers, firearms, sounds, blades, anims, paths, objects, explosions, numbers };

struct Row {
    Group group;
    std::string_view name;
    Value actual;
    Value expected;
    bool isConst;
};

// The parts of the table, each in declaration order, and their order.
std::vector<Row> prefsAndWeaponRows();
std::vector<Row> soundRows();
std::vector<Row> bladeAndAnimationRows();
std::vector<Row> sceneRows();

}  // namespace znomitest

// One row: the group, the field, and the value expected of it.
#define NOMI(group, field, ...)                                                              \
    Row{group, #field,                                                                       \
        Value{std::in_place_type<std::remove_cv_t<decltype(z_nomi::field)>>, z_nomi::field}, \
        Value{__VA_ARGS__}, std::is_const_v<decltype(z_nomi::field)>}
