#pragma once
// Small readers of content JSON shared by the presentation resource loaders.
// Each throws std::invalid_argument on a value of the wrong shape.

#include <stdexcept>
#include <string>

#include "engine/math.h"
#include "engine/registry.h"

namespace engine::presentation_json {

inline float number(const Json& j, std::size_t i) {
    if (!j.is_array() || i >= j.size() || !j[i].is_number()) throw std::invalid_argument("expected a list of numbers");
    return j[i].get<float>();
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
