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

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Compact text, no white space. Invalid UTF-8 in a string becomes U+FFFD.
std::string jsonDump(const Json& value);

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

}  // namespace engine
