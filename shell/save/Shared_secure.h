#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/save/Shared_KeyValue.h"

// The key-value file that stands in for the platform preference store on
// every platform but Android: one list of pairs, at most one per key, read
// whole and written whole on every call. Nothing is cached between calls.
//
// Nothing here reports a failure: a missing or unreadable file reads as no
// pairs and a failed write leaves the old file as it was. A store that finds
// the file unreadable keeps it beside the new one, renamed with a suffix,
// rather than replace it with a file holding only the new pair.
class Shared_secure {
public:
    // Appended to the data folder's path as text.
    inline static std::string fileName = "/salvataggix8.zarn";

    // Changes the first pair with that key, or appends a new one.
    static void saveToShared(const std::string& key, const std::string& value);
    // The value of the first pair with that key (exact case); empty when none.
    static std::string readToShared(const std::string& key);
    // Every pair of the file, in store order.
    static std::vector<Shared_KeyValue> getListaSharedFromFile();
    // Replaces the file with a record built from the pairs.
    static void SaveDirect(const std::vector<Shared_KeyValue>& pairs);
    // Gives the first pair with that key the new value; false when no pair
    // has it or the list is missing or empty.
    static bool isContainsKey(std::vector<Shared_KeyValue>* lista, const std::string& key, const std::string& value);
    // Deletes the file when it exists.
    static void deleteFirstLaunch();

private:
    // nullopt when the file exists but cannot be read as a key-value record.
    static std::optional<std::vector<Shared_KeyValue>> readPairs();
    // Renames the unreadable file out of the way; false when it is still there.
    static bool keepUnreadableAside();
};
