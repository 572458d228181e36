#pragma once
// A JSON value held where headers see only the JSON library's declarations.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

class JsonValue {
public:
    JsonValue();
    JsonValue(const Json& j);
    JsonValue(const JsonValue& o);
    JsonValue(JsonValue&& o) noexcept;
    JsonValue& operator=(const JsonValue& o);
    JsonValue& operator=(JsonValue&& o) noexcept;
    JsonValue& operator=(const Json& j);
    JsonValue& operator=(Json&& j);
    ~JsonValue();

    Json& get() { return *v_; }
    const Json& get() const { return *v_; }
    operator const Json&() const { return *v_; }

private:
    std::unique_ptr<Json> v_;
};

}  // namespace engine
