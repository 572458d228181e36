/*
 * Checks the engine's file functions on a real temporary folder: how the data folder is chosen,
 * how whole files are written, read, copied and removed, and what remains on disk after a failed
 * or abandoned write. The chosen data folder is shared by the whole process, so the tests that set
 * it clear it again with an empty setting.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/files.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

using namespace engine;

namespace fs = std::filesystem;

// The folder member outlives SetUp, the test and TearDown, so the setting is cleared before the
// folder object goes away.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { Files::setDataDirectory(dir.path()); }
    void TearDown() override { Files::setDataDirectory({}); }
    TempFolder dir;
};

TEST(DataFolder, SettingThenEnvironmentThenXdgThenHome) {
    Files::setDataDirectory({});
    // The two variables that rank above HOME are unset first; a value from the machine running the
    // test would otherwise win over it.
    ScopedEnv a(Files::kDataDirEnv, nullptr), b("XDG_DATA_HOME", nullptr), c("HOME", "/home/someone");
    EXPECT_EQ(Files::dataDirectory(), "/home/someone/.local/share/platformer");
    {
        ScopedEnv x("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(Files::dataDirectory(), "/xdg/platformer");
        // This variable names the folder itself, so no "platformer" is added as it is for the
        // other two. The closing slash is dropped, which lets callers append "/name" as the last
        // check here does.
        ScopedEnv e(Files::kDataDirEnv, "/env/data/");
        EXPECT_EQ(Files::persistentDataPath(), "/env/data");
        Files::setDataDirectory("/chosen");
        EXPECT_EQ(Files::dataDirectory(), "/chosen");
        EXPECT_EQ(Files::persistentDataPath() + "/saveZarn_149.zarn", "/chosen/saveZarn_149.zarn");
    }
    Files::setDataDirectory({});
}

TEST(DataFolder, CommandLineFlag) {
    // ok is the expected result and rest the arguments left behind. A flag without a value is
    // taken out too: {"platformer", "--data-dir"} fails yet leaves {"platformer"}.
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> rest;
        const char* dir;  // null: unchanged
    };
    const Case cases[] = {
        {{"platformer", "--data-dir", "/d1", "--frames", "10"}, true, {"platformer", "--frames", "10"}, "/d1"},
        {{"platformer", "--data-dir=/d2"}, true, {"platformer"}, "/d2"},
        {{"platformer", "--headless"}, true, {"platformer", "--headless"}, nullptr},
        {{"platformer", "--data-dir"}, false, {"platformer"}, nullptr},
        {{"platformer", "--data-dir="}, false, {"platformer"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // Set again for each row, so that a row with a null dir is not judged by the folder a row
        // before it left, such as "/d2".
        Files::setDataDirectory("/before");
        auto args = c.args;
        EXPECT_EQ(Files::takeCommandLineFlag(args), c.ok);
        EXPECT_EQ(args, c.rest);
        EXPECT_EQ(Files::dataDirectory(), c.dir ? c.dir : "/before");
    }
    Files::setDataDirectory({});
}

TEST_F(FilesTest, WriteReadExistsRemove) {
    fs::path p = Files::persistentDataPath() + "/____save_149.zarn";
    EXPECT_FALSE(Files::exists(p));
    EXPECT_FALSE(Files::readAll(p));
    // The zeros at the start and the end show that the length is kept and nothing stops at a zero
    // byte.
    std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0};
    ASSERT_TRUE(Files::writeAll(p, bytes));
    EXPECT_TRUE(Files::exists(p));
    EXPECT_EQ(*Files::readAll(p), bytes);
    std::ifstream in = Files::open(p);
    EXPECT_TRUE(in.is_open());
    in.close();
    ASSERT_TRUE(Files::writeAll(p, std::string_view("second")));
    EXPECT_EQ(*Files::readText(p), "second");
    EXPECT_TRUE(Files::remove(p));
    EXPECT_FALSE(Files::exists(p));
    EXPECT_TRUE(Files::remove(p));  // already gone
}

TEST_F(FilesTest, RelativePathsAreInsideTheDataFolderAndFoldersAreMade) {
    Files::setDataDirectory(dir / "not/yet/there");
    ASSERT_TRUE(Files::writeAll("resolution149.zarn", std::string_view("abc")));
    EXPECT_EQ(dir.read("not/yet/there/resolution149.zarn"), "abc");
    EXPECT_TRUE(Files::exists("resolution149.zarn"));
    EXPECT_FALSE(Files::exists("not/yet"));  // folders are not files
}

TEST_F(FilesTest, AnInterruptedSaveLeavesTheOldFileWhole) {
    fs::path p = dir / "saveZarn_149.zarn";
    ASSERT_TRUE(Files::writeAll(p, std::string_view("old save")));
    {
        // Writes go to the temporary file beside the target. Leaving the scope without commit()
        // deletes that file and leaves the target as it was.
        AtomicFile f = Files::create(p);
        ASSERT_TRUE(f.ok());
        EXPECT_TRUE(f.write(std::string_view("new sa")));
        // The run ends here, before the rename.
        EXPECT_TRUE(fs::exists(f.temporary()));
        EXPECT_EQ(dir.read("saveZarn_149.zarn"), "old save");
    }
    EXPECT_EQ(dir.read("saveZarn_149.zarn"), "old save");
    EXPECT_FALSE(fs::exists(dir / "saveZarn_149.zarn.tmp"));

    AtomicFile f = Files::create(p);
    f.write(std::string_view("new "));
    f.write(std::string_view("save"));
    EXPECT_TRUE(f.commit());
    EXPECT_EQ(dir.read("saveZarn_149.zarn"), "new save");
    EXPECT_FALSE(fs::exists(dir / "saveZarn_149.zarn.tmp"));
}

TEST_F(FilesTest, AFailedWriteReportsAndKeepsTheOldFile) {
    fs::path p = dir / "kept.zarn";
    ASSERT_TRUE(Files::writeAll(p, std::string_view("kept")));
    // The temporary file's place is taken by a folder, so the write cannot start.
    fs::create_directories(dir / "kept.zarn.tmp");
    EXPECT_FALSE(Files::writeAll(p, std::string_view("lost")));
    EXPECT_EQ(dir.read("kept.zarn"), "kept");
    // A target whose parent is a file.
    EXPECT_FALSE(Files::writeAll(dir / "kept.zarn/inner", std::string_view("x")));
    // An impossible path still yields an AtomicFile object; the failure comes out of commit(), so
    // a caller has to look at its result.
    EXPECT_FALSE(Files::create(dir / "kept.zarn/inner").commit());
}

TEST_F(FilesTest, ReadingAFolderOrAnUnreadableFileGivesNothing) {
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(Files::exists(dir / "folder"));
    EXPECT_FALSE(Files::readAll(dir / "folder"));
    EXPECT_FALSE(Files::readText(dir / "folder"));
    fs::path locked = dir.write("locked", "secret");
    chmod(locked.c_str(), 0);
    // Root may read a file whatever its mode, so the check would fail there.
    if (geteuid() != 0) {
        EXPECT_FALSE(Files::readAll(locked));
    }
    chmod(locked.c_str(), 0644);
}

TEST_F(FilesTest, OnlyAPathWithNothingAtItIsMissing) {
    fs::create_directories(dir / "folder");
    dir.write("file", "x");
    // The link's target does not exist. Following the link would find nothing, but the link itself
    // occupies the name, so it must not count as missing.
    fs::create_symlink(dir / "nowhere", dir / "broken-link");
    struct Case {
        const char* name;
        bool missing;
    };
    const Case cases[] = {{"absent", true}, {"file", false}, {"folder", false}, {"broken-link", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Files::isMissing(dir / c.name), c.missing);
    }
}

TEST_F(FilesTest, KeptCopiesTakeTheFirstFreeNameAndReplaceNone) {
    const fs::path p = dir.write("save.zarn", "first");
    ASSERT_EQ(Files::keepCopy(p), dir / "save.zarn.unreadable");
    dir.write("save.zarn", "second");
    // A folder in the way is a taken name too.
    fs::create_directories(dir / "save.zarn.unreadable.1");
    // The plain ".unreadable" name holds the first copy and ".1" is the folder, so ".2" is the
    // first free name.
    ASSERT_EQ(Files::keepCopy(p), dir / "save.zarn.unreadable.2");
    EXPECT_EQ(dir.read("save.zarn.unreadable"), "first");
    EXPECT_EQ(dir.read("save.zarn.unreadable.2"), "second");
    EXPECT_EQ(dir.read("save.zarn"), "second");
    EXPECT_FALSE(fs::exists(dir / "save.zarn.unreadable.2.tmp"));

    // Nothing to copy: no copy.
    EXPECT_FALSE(Files::keepCopy(dir / "absent"));
    fs::create_directories(dir / "folder");
    EXPECT_FALSE(Files::keepCopy(dir / "folder"));
    EXPECT_FALSE(fs::exists(dir / "absent.unreadable"));
    EXPECT_FALSE(fs::exists(dir / "folder.unreadable"));
}
