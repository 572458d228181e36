/*
 * Stores and reads small settings by name, in the engine's preferences on Android and through
 * Shared_secure on other platforms. Setters and getters make the same platform choice, which keeps
 * a value in the store where it will be looked for. Each setter ends with Prefs::save.
 */
#include <string>

#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/text.h"
#include "shell/save/Shared_secure.h"
#include "utils/zStaticUtils.h"

using engine::Platform;
using engine::Prefs;

namespace {

bool onAndroid() { return Platform::current() == engine::RuntimePlatform::Android; }

// What the preference store answers on Android for a text never set.
constexpr const char* absentText = "Default value";

void storeText(const std::string& key, const std::string& value) {
    if (onAndroid())
        Prefs::setString(key, value);
    else
        Shared_secure::saveToShared(key, value);
}

}  // namespace

void zStaticUtils::setSharedPreferencesString(const std::string& sharedName, const std::string& sharedValue) {
    storeText(sharedName, sharedValue);
    Prefs::save();
}

std::string zStaticUtils::getSharedPreferencesString(const std::string& sharedName) {
    if (onAndroid()) return Prefs::getString(sharedName, absentText);
    return Shared_secure::readToShared(sharedName);
}

// The Android store keeps a real int, while elsewhere 42 becomes the text "42". Read it back with
// getValueFromSharedPreferencesInt, which makes the matching conversion.
void zStaticUtils::setValueFromSharedPreferencesInt(const std::string& sharedName, int sharedValue) {
    if (onAndroid())
        Prefs::setInt(sharedName, sharedValue);
    else
        Shared_secure::saveToShared(sharedName, integerToString(sharedValue));
    Prefs::save();
}

int zStaticUtils::getValueFromSharedPreferencesInt(const std::string& sharedName) {
    if (onAndroid()) return Prefs::getInt(sharedName, 0);
    return StringToINT(Shared_secure::readToShared(sharedName));
}

void zStaticUtils::setValueFromSharedPreferencesBool(const std::string& sharedName, bool sharedValue) {
    storeText(sharedName, sharedValue ? "true" : "false");
    Prefs::save();
}

bool zStaticUtils::getValueFromSharedPreferencesBool(const std::string& sharedName) {
    // On Android an unset name yields "Default value", which is not "true", so the answer is
    // false; a stored "TRUE" counts as true.
    return engine::equalsIgnoreCaseAscii(getSharedPreferencesString(sharedName), "true");
}
