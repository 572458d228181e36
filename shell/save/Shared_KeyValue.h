#pragma once

#include <optional>
#include <string>
#include <string_view>

// One pair of the key-value file, stored there as its JSON text
// {"key":...,"value":...}.
class Shared_KeyValue {
public:
    std::string key;
    std::string value;

    Shared_KeyValue() = default;
    Shared_KeyValue(std::string key_, std::string value_) : key(std::move(key_)), value(std::move(value_)) {}

    std::string SaveToString() const;
    // nullopt for a text that is not a JSON object; members that are missing
    // or not texts stay empty.
    static std::optional<Shared_KeyValue> loadFromString(std::string_view text);

    bool operator==(const Shared_KeyValue&) const = default;
};
