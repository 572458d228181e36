/*
 * Checks that settings stored by key as booleans, integers and texts come back unchanged, once for
 * each of four platforms. Each test runs a game on an empty data folder of its own, writes through
 * zStaticUtils and reads back through it or directly from the store beneath. On Android the pairs
 * go to Prefs, on the other platforms to the key-value file of Shared_secure, and the expectations
 * that differ branch on this. Platform and data folder are global settings, so they are set before
 * the game is made and put back after it is gone.
 */
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "shell/save/Shared_secure.h"
#include "utils/z_nomi.h"

using engine::Platform;
using engine::Prefs;
using engine::RuntimePlatform;

namespace {

// A runtime on an empty data folder of its own, running as the platform of the test.
class PrefsTest : public ::testing::TestWithParam<RuntimePlatform> {
protected:
    PrefsTest() {
        static int counter = 0;
        // The process id separates test programs running at the same time, and the counter
        // separates the tests within one. A folder left by an earlier process with the same id is
        // removed, since the tests for absent keys need an empty store.
        dir = std::filesystem::temp_directory_path() /
              ("utils_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Files::setDataDirectory(dir);
        engine::Log::setEcho(false);
        Platform::setPlatform(GetParam());
        game = std::make_unique<engine::Game>();
    }
    // The game goes first, while its folder and platform are still in force, so anything it does
    // on closing stays within the test's own data.
    ~PrefsTest() override {
        game.reset();
        Platform::setPlatform(std::nullopt);
        engine::Files::setDataDirectory({});
        // With an error code, a failed removal is ignored instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool android() const { return GetParam() == RuntimePlatform::Android; }
    // The program quits and starts again on the same data folder.
    void restart() {
        // Without this reset the new game would be constructed before the assignment releases the
        // old one, and two would be alive on the same folder.
        game.reset();
        game = std::make_unique<engine::Game>();
    }
    // The name is appended as text because the path operator would discard dir if the name began
    // with a separator.
    bool keyValueFileExists() const { return std::filesystem::exists(dir.string() + Shared_secure::fileName); }

    std::filesystem::path dir;
    std::unique_ptr<engine::Game> game;
};

// GoogleTest adds this text to the test's name, so it has to be unique for each platform and made
// of letters, digits or underscores.
std::string platformName(const testing::TestParamInfo<RuntimePlatform>& info) {
    switch (info.param) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::iOS: return "iOS";
        case RuntimePlatform::WindowsDesktop: return "Windows";
        case RuntimePlatform::OtherDesktop: return "Desktop";
    }
    return "Unknown";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Platforms, PrefsTest,
                         testing::Values(RuntimePlatform::Android, RuntimePlatform::iOS,
                                         RuntimePlatform::WindowsDesktop, RuntimePlatform::OtherDesktop),
                         platformName);

TEST_P(PrefsTest, AbsentKeysReadTheirDefaults) {
    EXPECT_FALSE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isPerformance));
    // A missing integer reads as 0 on all four platforms, so a caller can't tell it from a stored
    // 0. Only a missing text differs by platform.
    EXPECT_EQ(zStaticUtils::getValueFromSharedPreferencesInt("shared_numeroMortiRimaste"), 0);
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString(z_nomi::restartVideoPosition),
              android() ? "Default value" : "");
}

TEST_P(PrefsTest, BooleansAreStoredAsTrueAndFalse) {
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString, true);
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString));
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString(z_nomi::isAutoSwipeString), "true");
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString, false);
    EXPECT_FALSE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isAutoSwipeString));
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString(z_nomi::isAutoSwipeString), "false");
}

TEST_P(PrefsTest, BooleanTextIsReadInAnyCase) {
    // Case is ignored but spaces are not trimmed, so " true" is false. Whatever isn't the word
    // itself, such as "yes" or "1", is false as well.
    const std::pair<const char*, bool> cases[] = {
        {"true", true}, {"TRUE", true}, {"True", true}, {"tRuE", true},
        {"false", false}, {" true", false}, {"yes", false}, {"1", false}, {"", false},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        zStaticUtils::setSharedPreferencesString("flag", text);
        EXPECT_EQ(zStaticUtils::getValueFromSharedPreferencesBool("flag"), value);
    }
}

TEST_P(PrefsTest, IntegersRoundTrip) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. Its
    // negation would have a wider type, and the list could not be deduced with mixed types.
    for (int v : {0, 6, -5, 2147483647, -2147483647 - 1}) {
        SCOPED_TRACE(v);
        zStaticUtils::setValueFromSharedPreferencesInt("shared_numeroMortiRimaste", v);
        EXPECT_EQ(zStaticUtils::getValueFromSharedPreferencesInt("shared_numeroMortiRimaste"), v);
    }
}

TEST_P(PrefsTest, TextThatIsNotANumberReadsZero) {
    zStaticUtils::setSharedPreferencesString("tag_storia_total", "abc");
    EXPECT_EQ(zStaticUtils::getValueFromSharedPreferencesInt("tag_storia_total"), 0);
}

TEST_P(PrefsTest, TextsRoundTrip) {
    // The value is itself JSON, so its quotes, braces and commas must survive storage character
    // for character.
    const std::string record = R"({"livelloName":"L1","tag_restart":3,"posizionePlayerRipartenza":{"x":1.0,"y":2.0,"z":0.0}})";
    zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, record);
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString(z_nomi::restartVideoPosition), record);
    // Cleared after use: the empty text, not the absent default.
    zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, "");
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString(z_nomi::restartVideoPosition), "");
}

TEST_P(PrefsTest, ValuesSurviveARestart) {
    zStaticUtils::setValueFromSharedPreferencesBool(z_nomi::isJumpAssisted, true);
    zStaticUtils::setValueFromSharedPreferencesInt("shared_numeroMortiRimaste", 4);
    zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, "{\"livelloName\":\"L2\"}");
    restart();
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isJumpAssisted));
    EXPECT_EQ(zStaticUtils::getValueFromSharedPreferencesInt("shared_numeroMortiRimaste"), 4);
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString(z_nomi::restartVideoPosition), "{\"livelloName\":\"L2\"}");
    // A key that was never set still reads its default after the restart, so loading the stored
    // pairs doesn't disturb absent ones.
    EXPECT_FALSE(zStaticUtils::getValueFromSharedPreferencesBool(z_nomi::isForceAssistedJump));
}

TEST_P(PrefsTest, EachPlatformKeepsItsPairsInItsOwnPlace) {
    zStaticUtils::setValueFromSharedPreferencesInt("n", 7);
    zStaticUtils::setValueFromSharedPreferencesBool("b", true);
    if (android()) {
        EXPECT_FALSE(keyValueFileExists());
        EXPECT_EQ(Prefs::getInt("n"), 7);
        EXPECT_EQ(Prefs::getString("b"), "true");
    } else {
        // The other store is checked too: a value written to both places would pass the round-trip
        // tests but fail here. The file keeps the integer 7 as the text "7".
        EXPECT_FALSE(Prefs::hasKey("n"));
        EXPECT_FALSE(Prefs::hasKey("b"));
        EXPECT_EQ(Shared_secure::readToShared("n"), "7");
        EXPECT_EQ(Shared_secure::readToShared("b"), "true");
    }
}

TEST_P(PrefsTest, SettingAKeyTwiceLeavesOnePair) {
    zStaticUtils::setValueFromSharedPreferencesBool("a", true);
    zStaticUtils::setValueFromSharedPreferencesInt("b", 1);
    zStaticUtils::setValueFromSharedPreferencesBool("a", false);
    EXPECT_FALSE(zStaticUtils::getValueFromSharedPreferencesBool("a"));
    if (!android()) {
        // Setting "a" again replaces its value in place, so it stays ahead of "b", which was added
        // between the two writes.
        const auto pairs = Shared_secure::getListaSharedFromFile();
        ASSERT_EQ(pairs.size(), 2u);
        EXPECT_EQ(pairs[0].key, "a");
        EXPECT_EQ(pairs[0].value, "false");
        EXPECT_EQ(pairs[1].key, "b");
    }
}

TEST_P(PrefsTest, AnIntegerIsNotReadAsText) {
    zStaticUtils::setValueFromSharedPreferencesInt("n", 12);
    // On Android the store keeps the kinds apart; elsewhere the number is its text.
    EXPECT_EQ(zStaticUtils::getSharedPreferencesString("n"), android() ? "Default value" : "12");
}
