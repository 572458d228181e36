#include "engine/json_record.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace engine {

namespace {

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

std::string jsonDump(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        // Only allocation can fail here.
        return {};
    }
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

Json jsonFloat(float value) {
    // Through the float's shortest text, so the double dumps as that text.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    const double d = std::strtod(buf, nullptr);
    return d;
}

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
