#pragma once
// The key-value preference store: texts and whole numbers under text keys,
// kept in the file "preferences.json" of the data folder (files.h). The store
// belongs to the running Game and is read from its file on first use; save()
// writes it whole (temporary file, then rename), and a Game that ends with
// unsaved changes saves them, as an application does when it quits.
//
// A key holds one value; setting it again, of either kind, replaces it. A get
// of the other kind answers the default.

#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "preferences.json";

    static std::string getString(std::string_view key, std::string_view defaultValue = "");
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setString(std::string_view key, std::string_view value);
    static void setInt(std::string_view key, int value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // False when the file could not be written; the values stay in memory.
    static bool save();
};

}  // namespace engine
