#pragma once

#include <optional>
#include <string>
#include <vector>

// A key-value store in memory for one run of the program; never written to disk.
class SharedObject {
public:
    class ObjectItem {
    public:
        std::string _key;
        const std::string& key() const { return _key; }
    };
    class StringItem : public ObjectItem {
    public:
        std::string _value;
        const std::string& value() const { return _value; }
    };

    inline static std::vector<StringItem> items;

    // Drops the first item with that key, then appends the new one at the end.
    static void SetString(const std::string& key, const std::string& value);
    // Nothing (not the empty text) when no item has that key.
    static std::optional<std::string> GetString(const std::string& key);
};
