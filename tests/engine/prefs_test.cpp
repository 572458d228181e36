/*
 * Checks a store of string and int values kept in a file in the data directory. Values change in
 * memory and reach the file through an explicit save or when the Game ends, so the tests stand in
 * for a program restart by destroying one Game and building another on the same folder. Damaged
 * files and blocked temporary files are set up by hand, to check that a save loses neither the old
 * file nor the values in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "TempFolder.h"

using namespace engine;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        // The directory is set before the Game is built, so that the new runtime starts on the
        // test's own folder.
        Files::setDataDirectory(dir.path());
        game = std::make_unique<Game>();
    }
    void TearDown() override {
        // The Game ends first because its end can still write unsaved changes, which must go to
        // the test's folder.
        game.reset();
        Files::setDataDirectory({});
    }
    // The runtime ends and a new one starts on the same data folder.
    void restart(bool saveFirst) {
        if (saveFirst) {
            // A failed ASSERT leaves only this helper: the old Game stays and the calling test
            // goes on.
            ASSERT_TRUE(Prefs::save());
        }
        // Without this reset, make_unique would build the new Game while the old one was alive,
        // and the old one's closing save would come too late to be read.
        game.reset();
        game = std::make_unique<Game>();
    }

    TempFolder dir;
    std::unique_ptr<Game> game;
};

TEST_F(PrefsTest, AbsentKeysGiveTheDefaults) {
    EXPECT_EQ(Prefs::getString("restartVideoPosition"), "");
    EXPECT_EQ(Prefs::getString("restartVideoPosition", "Default value"), "Default value");
    EXPECT_EQ(Prefs::getInt("shared_numeroMortiRimaste"), 0);
    EXPECT_EQ(Prefs::getInt("shared_numeroMortiRimaste", 6), 6);
    EXPECT_FALSE(Prefs::hasKey("isDiamante1Preso"));
    EXPECT_FALSE(std::filesystem::exists(dir / Prefs::kFileName));  // reading writes nothing
}

TEST_F(PrefsTest, SetGetAndKinds) {
    Prefs::setString("isDiamante1Preso", "true");
    Prefs::setInt("shared_numeroMortiRimaste", -6);
    EXPECT_EQ(Prefs::getString("isDiamante1Preso"), "true");
    EXPECT_EQ(Prefs::getInt("shared_numeroMortiRimaste"), -6);
    // A key holds one value; the other kind reads as the default.
    EXPECT_EQ(Prefs::getInt("isDiamante1Preso", 42), 42);
    EXPECT_EQ(Prefs::getString("shared_numeroMortiRimaste", "d"), "d");
    // Setting the other kind replaces the value, so the string "true" is gone and reads as the
    // default.
    Prefs::setInt("isDiamante1Preso", 1);
    EXPECT_EQ(Prefs::getString("isDiamante1Preso", "d"), "d");
    EXPECT_EQ(Prefs::getInt("isDiamante1Preso"), 1);
    Prefs::setString("isDiamante1Preso", "false");
    EXPECT_EQ(Prefs::getString("isDiamante1Preso"), "false");
}

TEST_F(PrefsTest, DeleteOneAndDeleteAll) {
    Prefs::setString("a", "1");
    Prefs::setInt("b", 2);
    Prefs::deleteKey("a");
    Prefs::deleteKey("never there");
    EXPECT_FALSE(Prefs::hasKey("a"));
    EXPECT_TRUE(Prefs::hasKey("b"));
    Prefs::deleteAll();
    EXPECT_FALSE(Prefs::hasKey("b"));
    restart(true);
    EXPECT_FALSE(Prefs::hasKey("b"));
}

TEST_F(PrefsTest, SavedValuesSurviveARestart) {
    const std::string json = R"({"nomeLivello":"Livello_1_first","tag":3,"x":1.5})";
    const std::string unicode = "caf\xc3\xa9 \xe2\x98\x85";
    Prefs::setString("restartVideoPosition", json);
    Prefs::setString("text", unicode);
    Prefs::setString("empty", "");
    Prefs::setInt("max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not be an int expression.
    Prefs::setInt("min", -2147483647 - 1);
    restart(true);
    EXPECT_EQ(Prefs::getString("restartVideoPosition"), json);
    EXPECT_EQ(Prefs::getString("text"), unicode);
    // getString gives "" for an absent key too, so only hasKey shows that the empty value was
    // stored.
    EXPECT_TRUE(Prefs::hasKey("empty"));
    EXPECT_EQ(Prefs::getInt("max"), 2147483647);
    EXPECT_EQ(Prefs::getInt("min"), -2147483647 - 1);
    EXPECT_TRUE(std::filesystem::exists(dir / Prefs::kFileName));
}

TEST_F(PrefsTest, UnsavedChangesAreSavedWhenTheRuntimeEnds) {
    Prefs::setString("isDiamante2Preso", "true");
    restart(false);
    EXPECT_EQ(Prefs::getString("isDiamante2Preso"), "true");
}

TEST_F(PrefsTest, AnUnreadableFileStartsEmptyAndIsReplacedBySave) {
    // Three kinds of bad input: text that is not JSON, JSON that is not an object, and an object
    // with members that are neither strings nor ints. 1.5 has a fraction, and 99999999999 is above
    // the int limit of 2147483647. Such members are dropped one by one, while "ok" is read.
    for (const char* text : {"not json", "[1, 2]", R"({"a": 1.5, "b": [1], "c": 99999999999, "ok": 3})"}) {
        SCOPED_TRACE(text);
        dir.write(Prefs::kFileName, text);
        // The running Game has no unsaved changes here, so its end leaves the text just written in
        // place for the next one to read.
        restart(false);
        EXPECT_FALSE(Prefs::hasKey("a"));
        EXPECT_FALSE(Prefs::hasKey("b"));
        EXPECT_FALSE(Prefs::hasKey("c"));
        Prefs::setInt("new", 1);
        ASSERT_TRUE(Prefs::save());
        restart(false);
        EXPECT_EQ(Prefs::getInt("new"), 1);
    }
    EXPECT_EQ(Prefs::getInt("ok"), 3);  // the well-formed members of the last file were kept
}

TEST_F(PrefsTest, AnUnreadableFileIsKeptBeforeItIsWrittenOver) {
    const std::string name = Prefs::kFileName;
    dir.write(name, "{damaged");
    restart(false);
    EXPECT_FALSE(Prefs::hasKey("new"));
    EXPECT_TRUE(Log::contains("unreadable", LogLevel::Warning));
    // A run that changes nothing leaves the file as it was and copies nothing.
    restart(false);
    EXPECT_EQ(dir.read(name), "{damaged");
    EXPECT_FALSE(std::filesystem::exists(dir / (name + Files::kKeptCopySuffix)));

    Prefs::setInt("new", 1);
    ASSERT_TRUE(Prefs::save());
    // The first save that replaces the damaged file copies its text aside beforehand.
    EXPECT_EQ(dir.read(name + Files::kKeptCopySuffix), "{damaged");
    // Later saves of the same run copy nothing more.
    Prefs::setInt("new", 2);
    ASSERT_TRUE(Prefs::save());
    restart(false);
    EXPECT_EQ(Prefs::getInt("new"), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / (name + Files::kKeptCopySuffix + ".1")));

    // A second damaged file is kept beside the first.
    dir.write(name, "[]");
    // "[]" is valid JSON but not an object, so it counts as unreadable too. The earlier copy keeps
    // its name and the new one takes the suffix ".1".
    restart(false);
    Prefs::setInt("again", 1);
    ASSERT_TRUE(Prefs::save());
    EXPECT_EQ(dir.read(name + Files::kKeptCopySuffix), "{damaged");
    EXPECT_EQ(dir.read(name + Files::kKeptCopySuffix + ".1"), "[]");
}

TEST_F(PrefsTest, AnUnreadableFileThatCannotBeKeptIsNotWrittenOver) {
    const std::string name = Prefs::kFileName;
    dir.write(name, "{damaged");
    // The copy's temporary file has no place.
    std::filesystem::create_directories(dir / (name + Files::kKeptCopySuffix + ".tmp"));
    restart(false);
    Prefs::setString("k", "v");
    // With no copy possible, the save gives up rather than destroy the only damaged original, and
    // the new value stays readable in memory.
    EXPECT_FALSE(Prefs::save());
    EXPECT_TRUE(Log::contains("not written over", LogLevel::Error));
    EXPECT_EQ(dir.read(name), "{damaged");
    EXPECT_EQ(Prefs::getString("k"), "v");

    std::filesystem::remove(dir / (name + Files::kKeptCopySuffix + ".tmp"));
    // Once the obstacle is gone, the same run can save, and it still makes the copy it owed.
    EXPECT_TRUE(Prefs::save());
    EXPECT_EQ(dir.read(name + Files::kKeptCopySuffix), "{damaged");
}

TEST_F(PrefsTest, AFailedSaveKeepsTheValuesInMemory) {
    // A directory standing where the temporary file belongs makes the save fail, since a file
    // cannot be opened for writing there.
    std::filesystem::create_directories(dir / (std::string(Prefs::kFileName) + ".tmp"));
    Prefs::setString("k", "v");
    EXPECT_FALSE(Prefs::save());
    EXPECT_EQ(Prefs::getString("k"), "v");
    std::filesystem::remove(dir / (std::string(Prefs::kFileName) + ".tmp"));
    EXPECT_TRUE(Prefs::save());
}

TEST_F(PrefsTest, EachDataFolderHasItsOwnStore) {
    Prefs::setString("where", "first");
    TempFolder other;
    // The folder changes under a running Game, and the store follows it without a restart.
    Files::setDataDirectory(other.path());
    EXPECT_FALSE(Prefs::hasKey("where"));
    Files::setDataDirectory(dir.path());
    // No save was asked for before the switch, so this also shows that changing folders does not
    // drop unsaved values.
    EXPECT_EQ(Prefs::getString("where"), "first");
}
