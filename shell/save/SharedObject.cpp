/*
 * Keeps string pairs in one shared list that SetString edits and GetString scans from the front.
 */
#include "shell/save/SharedObject.h"

#include <algorithm>

void SharedObject::SetString(const std::string& key, const std::string& value) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const StringItem& i) { return i.key() == key; });
    // erase needs a real element, so a new key skips it; setting a again in the list a, b leaves
    // b, a.
    if (found != items.end()) items.erase(found);
    StringItem item;
    item._key = key;
    item._value = value;
    items.push_back(std::move(item));
}

std::optional<std::string> SharedObject::GetString(const std::string& key) {
    for (const StringItem& i : items)
        if (i.key() == key) return i.value();
    return std::nullopt;
}
