#pragma once
// Small readers of content JSON shared by the presentation resource loaders.
// Each throws std::invalid_argument on a value of the wrong shape.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/registry.h"
#include "engine/resources.h"

namespace engine::presentation_json {

// A number that fits T, or std::invalid_argument: an out-of-range value must
// not turn into infinity or an undefined conversion.
template <class T>
T fitting(const Json& j) {
    if (!j.is_number()) throw std::invalid_argument("expected a number");
    if constexpr (std::is_floating_point_v<T>) {
        double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw std::invalid_argument("number " + j.dump() + " out of range");
        return static_cast<T>(d);
    } else {
        if (j.is_number_float()) {
            // Whole numbers written with a point (64.0) have always been taken.
            double d = j.get<double>();
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<T>::max())))
                throw std::invalid_argument("number " + j.dump() + " out of range");
            return static_cast<T>(d);
        }
        if (j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<T>::max())
                                   : (j.get<long long>() < static_cast<long long>(std::numeric_limits<T>::min()) ||
                                      j.get<long long>() > static_cast<long long>(std::numeric_limits<T>::max())))
            throw std::invalid_argument("number " + j.dump() + " out of range");
        return static_cast<T>(j.get<long long>());
    }
}

// A number member of a resource entry, or its default when absent; a value of
// the wrong kind or out of range is reported and the default kept.
template <class T>
T member(const Json& j, const char* name, T fallback, const ResourceLoadContext& ctx) {
    auto it = j.find(name);
    if (it == j.end()) return fallback;
    try {
        return fitting<T>(*it);
    } catch (const std::invalid_argument& e) {
        ctx.error(std::string("\"") + name + "\": " + e.what());
        return fallback;
    }
}

inline float number(const Json& j, std::size_t i) {
    if (!j.is_array() || i >= j.size() || !j[i].is_number()) throw std::invalid_argument("expected a list of numbers");
    return fitting<float>(j[i]);
}

inline Vector2 vector2(const Json& j) { return {number(j, 0), number(j, 1)}; }

inline Vector3 vector3(const Json& j) { return {number(j, 0), number(j, 1), j.size() > 2 ? number(j, 2) : 0.0f}; }

inline Vector4 vector4(const Json& j) { return {number(j, 0), number(j, 1), number(j, 2), number(j, 3)}; }

inline Rect rect(const Json& j) { return {number(j, 0), number(j, 1), number(j, 2), number(j, 3)}; }

// [r, g, b] or [r, g, b, a] in 0..1, or an HTML colour text.
inline Color color(const Json& j) {
    if (j.is_string()) {
        if (auto c = Color::parseHtml(j.get<std::string>())) return *c;
        throw std::invalid_argument("unknown colour " + j.dump());
    }
    return {number(j, 0), number(j, 1), number(j, 2), j.size() > 3 ? number(j, 3) : 1.0f};
}

// Last part of a resource path.
inline std::string lastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace engine::presentation_json
