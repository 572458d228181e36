#pragma once
// JSON texts of plain records: compact, members in declaration order (the
// order they were set in an ordered_json), booleans as true/false, arrays of
// ints. Records write their own to_json/from_json with these helpers, e.g.
//
//   Json j;                     // {"key":"a","value":"1"}
//   j["key"] = key;
//   j["value"] = value;
//   std::string text = jsonDump(j);
//
//   if (auto j = parseJsonRecord(text)) jsonRead(*j, "key", key);
//
// Nothing here throws.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Compact text, no white space. Invalid UTF-8 in a string becomes U+FFFD.
std::string jsonDump(const Json& value);

// The compact text of a flat object written member by member, byte for byte
// what jsonDump prints for an ordered_json set in the same order, without
// building one (records saved many times a level pay for the tree).
class JsonObjectText {
public:
    // Room for the text up front spares its growth on the way.
    explicit JsonObjectText(std::size_t expectedSize = 0) { text_.reserve(expectedSize); }

    void member(std::string_view key, std::int32_t value);
    void member(std::string_view key, bool value);
    void member(std::string_view key, std::string_view value);
    // A text, not a flag: a pointer would otherwise take the bool's overload.
    void member(std::string_view key, const char* value) { member(key, std::string_view(value)); }
    void member(std::string_view key, const std::array<std::int32_t, 3>& values);
    // Closes the object and hands its text over.
    std::string take();

private:
    void name(std::string_view key);
    void string(std::string_view value);
    void number(std::int32_t value);

    std::string text_ = "{";
};

// The object the text holds; nullopt for an empty or malformed text and for a
// text whose top level is not an object.
std::optional<Json> parseJsonRecord(std::string_view text);

// A float as a JSON number that prints as the float's shortest text (0.1f
// prints as 0.1, not as its double expansion; 3.0f as 3.0).
Json jsonFloat(float value);

// The member `key` of an object, or nullptr when `object` is not an object or
// lacks it.
const Json* jsonFind(const Json& object, std::string_view key);

// Typed getters: set `out` from member `key` and return true; keep `out` and
// return false when the member is missing or of another type. An int must be
// an integer within 32 bits; a float takes any number; an int array must
// hold such ints only.
bool jsonRead(const Json& object, std::string_view key, std::int32_t& out);
bool jsonRead(const Json& object, std::string_view key, float& out);
bool jsonRead(const Json& object, std::string_view key, bool& out);
bool jsonRead(const Json& object, std::string_view key, std::string& out);
bool jsonRead(const Json& object, std::string_view key, std::vector<std::int32_t>& out);

// Reads a record's members one call per field, for records that list their
// stored fields once and walk them for both writing and reading. A member the
// text lacks keeps the field's value; a member of the wrong kind, or an int
// array of another length than the field's, makes the whole text unreadable
// (`ok` false). A null string member reads as "" (writers that keep unset
// strings as null).
struct JsonFieldReader {
    const Json& object;
    bool ok = true;

    // A member holding an object, read by its own reader: a member the text
    // lacks is left alone; one that is not an object makes the text unreadable.
    template <class ReadFields>
    void nested(const char* key, ReadFields&& readFields) {
        if (!ok) return;
        const Json* v = jsonFind(object, key);
        if (!v) return;
        if (!v->is_object()) {
            ok = false;
            return;
        }
        JsonFieldReader inner{*v};
        readFields(inner);
        ok = inner.ok;
    }

    template <class T>
    void operator()(const char* key, T& field) {
        if (!ok) return;
        const Json* v = jsonFind(object, key);
        if (!v) return;
        if constexpr (std::is_same_v<T, std::string>) {
            if (v->is_null()) {
                field.clear();
                return;
            }
            ok = jsonRead(object, key, field);
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float>) {
            ok = jsonRead(object, key, field);
        } else if constexpr (std::is_integral_v<T>) {
            std::int32_t n = 0;
            ok = jsonRead(object, key, n);
            if (ok) field = static_cast<T>(n);
        } else {
            static_assert(std::is_integral_v<typename T::value_type>, "int arrays only");
            std::vector<std::int32_t> values;
            if (!jsonRead(object, key, values) || values.size() != field.size()) {
                ok = false;
                return;
            }
            for (std::size_t i = 0; i < field.size(); ++i) field[i] = values[i];
        }
    }
};

// A new record from a JSON text, its fields read by readFields(record, reader)
// with a JsonFieldReader; null for an empty or malformed text, one whose top
// level is not an object, or one with a member of the wrong kind. Members the
// text lacks keep the record's defaults. Never throws.
template <class Record, class ReadFields>
std::shared_ptr<Record> readJsonRecord(std::string_view text, ReadFields&& readFields) {
    try {
        const std::optional<Json> parsed = parseJsonRecord(text);
        if (!parsed) return nullptr;
        auto record = std::make_shared<Record>();
        JsonFieldReader reader{*parsed};
        readFields(*record, reader);
        if (!reader.ok) return nullptr;
        return record;
    } catch (...) {
        // Only allocation can fail here; an unreadable text is no record.
        return nullptr;
    }
}

}  // namespace engine
