/*
 * Builds and reads flat JSON records on top of the JSON library. For writing, JsonObjectText
 * appends members to one string in call order, and take() closes the object and hands the text
 * over. For reading, parseJsonRecord accepts a text only when it is an object, jsonFind looks a
 * key up, and the jsonRead overloads check the type and range before they store anything. A failed
 * read returns false and leaves the caller's variable as it was, so a default set beforehand
 * survives.
 */
#include "engine/json_record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// The library keeps signed and unsigned integers as separate kinds, so each is range-checked in
// its own 64-bit type. 3000000000 is refused rather than wrapped, and 1.0 is refused because it is
// stored as a floating-point number.
bool toInt32(const Json& v, std::int32_t& out) {
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(n);
        return true;
    }
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(n);
        return true;
    }
    return false;
}

}  // namespace

// Bytes that are not valid UTF-8 become the replacement character instead of raising an exception,
// and the indent of -1 keeps the text on one line.
std::string jsonDump(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        // Only allocation can fail here.
        return {};
    }
}

void JsonObjectText::name(std::string_view key) {
    // More than one character means a member is already there, so a comma must come before the
    // next one.
    if (text_.size() > 1) text_ += ',';
    string(key);
    text_ += ':';
}

void JsonObjectText::string(std::string_view value) {
    // Printable ASCII other than the quote and the backslash prints as it is;
    // anything else (escapes, UTF-8, invalid bytes) is left to the library.
    for (const char c : value) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            text_ += jsonDump(Json(std::string(value)));
            return;
        }
    }
    text_ += '"';
    text_ += value;
    text_ += '"';
}

void JsonObjectText::number(std::int32_t value) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room. to_chars writes no terminator, hence the append by range.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
}

void JsonObjectText::member(std::string_view key, std::int32_t value) {
    name(key);
    number(value);
}

void JsonObjectText::member(std::string_view key, bool value) {
    name(key);
    text_ += value ? "true" : "false";
}

void JsonObjectText::member(std::string_view key, std::string_view value) {
    name(key);
    string(value);
}

void JsonObjectText::member(std::string_view key, const std::array<std::int32_t, 3>& values) {
    name(key);
    text_ += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text_ += ',';
        number(values[i]);
    }
    text_ += ']';
}

// Ends the builder: the text is moved out, so no member may be added afterwards.
std::string JsonObjectText::take() {
    text_ += '}';
    return std::move(text_);
}

std::optional<Json> parseJsonRecord(std::string_view text) {
    try {
        Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        if (!j.is_object()) return std::nullopt;  // malformed texts parse as "discarded"
        return j;
    } catch (...) {
        return std::nullopt;
    }
}

// 0.1f widened directly would dump as 0.10000000149011612; going through the text "0.1" gives the
// double that dumps as 0.1.
Json jsonFloat(float value) {
    // Through the float's shortest text, so the double dumps as that text.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    const double d = std::strtod(buf, nullptr);
    return d;
}

// The pointer leads into the object itself and holds only while that object lives and is not
// changed. A key whose value is null still gives a pointer, unlike an absent key.
const Json* jsonFind(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool jsonRead(const Json& object, std::string_view key, std::int32_t& out) {
    const Json* v = jsonFind(object, key);
    return v && toInt32(*v, out);
}

bool jsonRead(const Json& object, std::string_view key, float& out) {
    const Json* v = jsonFind(object, key);
    if (!v || !v->is_number()) return false;
    // The range test below is a negated "<=" so that NaN, which fails every comparison, is refused
    // too.
    const auto d = v->get<double>();
    // A double beyond the float range has no float value.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

bool jsonRead(const Json& object, std::string_view key, bool& out) {
    const Json* v = jsonFind(object, key);
    if (!v || !v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

bool jsonRead(const Json& object, std::string_view key, std::string& out) {
    const Json* v = jsonFind(object, key);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

bool jsonRead(const Json& object, std::string_view key, std::vector<std::int32_t>& out) {
    const Json* v = jsonFind(object, key);
    if (!v || !v->is_array()) return false;
    // Filled aside and moved over at the end, so [1, 2, "x"] fails without leaving a half-read
    // list in out.
    std::vector<std::int32_t> values;
    values.reserve(v->size());
    for (const Json& item : *v) {
        std::int32_t n = 0;
        if (!toInt32(item, n)) return false;
        values.push_back(n);
    }
    out = std::move(values);
    return true;
}

}  // namespace engine
