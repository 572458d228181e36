/*
 * Checks how progress is saved, loaded and recovered, using real files in the fixture's data
 * folder. A typical case runs a first launch, which fills the live wallet, weapon catalogue, level
 * table and equipment and writes them out, then changes the live objects or the bytes on disk.
 * After restart has emptied memory but left the files, the start-up or a single load runs again
 * and the live state, the files and the log are compared. Other cases pin the byte layout of the
 * records, the response to writes that fail, and the default resolution. The live objects are
 * shared by the whole process, so a case that loops over variants resets memory and folder itself.
 */
#include "shell/save/Save_Load.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/binary_format.h"
#include "engine/camera.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/LevelManager.h"
#include "shell/save/ResolutionModel.h"
#include "shell/save/SaveManager.h"
#include "weapons/armList.h"
#include "weapons/armSelect.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using shelltest::ShellTest;

// The start-up deletes this settings file only on a true first launch, so whether it survives
// shows which path was taken.
const char* const keyValueFileName = "/salvataggix8.zarn";

// A path that does not open gives an empty vector instead of an error, so an absent file shows up
// as a byte mismatch in the comparison that uses it.
Bytes readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

void writeText(const fs::path& p, const std::string& s) { writeBytes(p, Bytes(s.begin(), s.end())); }

Bytes fixture(const char* name) { return readBytes(fs::path(PLATFORMER_FIXTURES_DIR) / "save-format" / name); }

// Little helpers to spell a stream out by hand.
struct ByteWriter {
    Bytes out;
    ByteWriter& byte(std::uint8_t b) {
        out.push_back(b);
        return *this;
    }
    ByteWriter& i32(std::int32_t v) {
        // Least significant byte first: 900 is 0x384 and goes out as 84 03 00 00. The cast to
        // unsigned makes the shifts well defined for negative values, so -1 becomes four FF bytes.
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
        return *this;
    }
    // Length-prefixed text; the lengths here are all below 128, one byte.
    ByteWriter& text(const std::string& s) {
        out.push_back(static_cast<std::uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
        return *this;
    }
};

// Files this process writes stop growing past `bytes`, as on a disk that
// fills up; the write that would pass the limit fails (no signal).
class DiskFullAfter {
public:
    explicit DiskFullAfter(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Must come before the limit is set: the signal's default action ends the process, whereas
        // with the signal ignored the write merely returns an error.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullAfter() {
        // Undone in the reverse order, so the low limit is never in force while the signal could
        // end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the old limit when it died, lifting the restriction while the first
    // object still counts on it.
    DiskFullAfter(const DiskFullAfter&) = delete;
    DiskFullAfter& operator=(const DiskFullAfter&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

std::vector<int> catalogueNumbers() {
    std::vector<int> n;
    // An empty row becomes -1, so it appears as a difference in the comparison instead of being
    // dereferenced.
    for (const auto& a : armList::getInstance()->listArms) n.push_back(a ? a->name1 : -1);
    return n;
}

std::vector<int> saveOrder() {
    return std::vector<int>(SaveManager::weaponNumbers.begin(), SaveManager::weaponNumbers.end());
}

// Compares pointers, not contents: the weapon must be the very object in the catalogue, and null
// is never a row.
bool isRowOf(const std::shared_ptr<armModel>& arm) {
    const auto& rows = armList::getInstance()->listArms;
    return arm && std::find(rows.begin(), rows.end(), arm) != rows.end();
}

class SaveFiles : public ShellTest {
protected:
    // Declared before the paths because members are initialised in declaration order and the paths
    // read their file names through it.
    Save_Load* saver = Save_Load::getInstance();
    fs::path mainFile = data.file(saver->fileName);
    fs::path levelFile = data.file(saver->level_fileName);
    fs::path resolutionFile = data.file(saver->resolution_fileName);
    fs::path keyValueFile = data.file(keyValueFileName);

    // What a new run of the program starts from: files on disk, nothing in memory.
    void restart() {
        shelltest::resetProgress();
        // Released first, so the old game is gone before the new one is constructed; the
        // assignment alone would build the new one while the old still lived.
        game.reset();
        game = std::make_unique<engine::Game>();
    }
    // This is the ordinary start-up call. It acts as a first launch only while the data folder
    // holds no main file, so the caller must provide such a folder.
    void firstLaunch() { saver->letturaInfromazioniSalvate(); }
    // The suffix is searched for anywhere in the name, so numbered copies ending in ".1" count
    // too. Sorting makes indexes into the result dependable, since a directory is listed in no
    // fixed order.
    std::vector<fs::path> keptFiles() const {
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(data.dir()))
            if (e.path().filename().string().find(Save_Load::keptFileSuffix) != std::string::npos)
                kept.push_back(e.path());
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    static engine::BinaryRecord decode(const fs::path& p) { return engine::readBinaryRecord(readBytes(p)); }
};

// ---------------------------------------------------------------- layouts

TEST_F(SaveFiles, ResolutionFileMatchesTheHandDecodedLayout) {
    saver->SaveResolution(900, 506);
    const std::string library = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    ByteWriter expected;
    expected.byte(0x00).i32(1).i32(-1).i32(1).i32(0);  // header: root id 1, header id -1, version 1.0
    expected.byte(0x0C).i32(2).text(library);          // the library, id 2
    expected.byte(0x05).i32(1).text("ResolutionModel").i32(2);  // class with members and types, id 1
    expected.text("resolution_width").text("resolution_height");
    expected.byte(0x00).byte(0x00);  // both primitive
    expected.byte(0x08).byte(0x08);  // both Int32
    expected.i32(2);                 // in library 2
    expected.i32(900).i32(506);
    expected.byte(0x0B);  // message end
    // Two independent checks: the stream spelt out above explains each field, and the stored file
    // confirms that the spelling itself agrees with real data.
    EXPECT_EQ(readBytes(resolutionFile), expected.out);
    EXPECT_EQ(readBytes(resolutionFile), fixture("resolution-900x506.bin"));
}

TEST_F(SaveFiles, MainRecordMatchesTheReferenceFile) {
    SaveManager s;
    s.coins_white = 5;
    s.coins_blue = 3;
    s.coins_red = 1;
    // A new record starts with non-null texts, so every slot is first set to null and then only
    // the two weapons in the reference file are filled.
    for (std::size_t i = 0; i < SaveManager::weaponCount; ++i) s.weaponText(i) = std::nullopt;
    s.arma1 = R"({"x":1})";
    s.arma2 = R"({"x":2})";
    EXPECT_EQ(engine::writeBinaryRecord(s.toBinaryRecord(), Save_Load::libraryName), fixture("main-two-weapons.bin"));

    const SaveManager back = SaveManager::fromBinaryRecord(engine::readBinaryRecord(fixture("main-two-weapons.bin")));
    EXPECT_EQ(back.coins_white, 5);
    EXPECT_EQ(back.coins_blue, 3);
    EXPECT_EQ(back.coins_red, 1);
    EXPECT_EQ(back.arma1, R"({"x":1})");
    EXPECT_EQ(back.arma2, R"({"x":2})");
    // Starts at 2 because slots 0 and 1 are arma1 and arma2. The other slots must read back as
    // null, not as empty text.
    for (std::size_t i = 2; i < SaveManager::weaponCount; ++i) EXPECT_FALSE(back.weaponText(i)) << i;
}

TEST_F(SaveFiles, NewRecordsHoldTheirConstructionTexts) {
    const SaveManager s;
    EXPECT_EQ(s.coins_white + s.coins_blue + s.coins_red, 0);
    // The first 19 texts start empty and the remaining 8 start with their own member name. Neither
    // kind reads as a weapon, which a later case uses to build a main file without weapons.
    for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(s.weaponText(i), "") << i;
    for (std::size_t i = 19; i < SaveManager::weaponCount; ++i)
        EXPECT_EQ(s.weaponText(i), SaveManager::weaponMemberName(i)) << i;
    EXPECT_EQ(s.arma_tipo_sword_dragon, "arma_tipo_sword_dragon");

    const LevelManager m;
    for (std::size_t i = 0; i < LevelManager::levelCount; ++i) EXPECT_EQ(m.levelText(i), "") << i;
    EXPECT_EQ(m.soundOn, "");
    EXPECT_EQ(m.currentLevel, "");
}

TEST_F(SaveFiles, MainFileMembersInOrder) {
    firstLaunch();
    MoneyScript::getInstance()->conis_whyte = 4;
    MoneyScript::getInstance()->coins_blue = 2;
    MoneyScript::getInstance()->coins_red = 31;
    saver->Save();

    const auto r = decode(mainFile);
    EXPECT_EQ(r.className, "SaveManager");
    EXPECT_FALSE(r.systemClass);
    // Three coin counters followed by 27 weapon texts.
    ASSERT_EQ(r.members.size(), 30u);
    const char* ints[] = {"coins_white", "coins_blue", "coins_red"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.members[static_cast<std::size_t>(i)].name, ints[i]);
        EXPECT_EQ(r.members[static_cast<std::size_t>(i)].type, engine::BinaryMemberType::Int32);
    }
    EXPECT_EQ(r.getInt("coins_white"), 4);
    EXPECT_EQ(r.getInt("coins_blue"), 2);
    EXPECT_EQ(r.getInt("coins_red"), 31);
    for (std::size_t i = 0; i < SaveManager::weaponCount; ++i) {
        // Weapon slot i is member i + 3, after the coins, so slot 18 is member 21, named arma19.
        // Each slot belongs to a fixed weapon number, and its text must be that weapon's catalogue
        // row.
        const auto& m = r.members[i + 3];
        EXPECT_EQ(m.name, SaveManager::weaponMemberName(i));
        EXPECT_EQ(m.type, engine::BinaryMemberType::String);
        const auto arm = armList::getInstance()->getArmsFromList(SaveManager::weaponNumbers[i]);
        ASSERT_TRUE(arm);
        EXPECT_EQ(m.stringValue, arm->SaveToString()) << m.name;
    }
    EXPECT_EQ(r.members[3].name, "arma1");
    EXPECT_EQ(r.members[21].name, "arma19");
    EXPECT_EQ(r.members[29].name, "arma_tipo_samurai_sword");
}

TEST_F(SaveFiles, LevelFileMembersInOrder) {
    firstLaunch();
    // An out-of-range level shows that the number is written as plain text without being clamped.
    LevelList::getInstance()->currentLevelArrived = -7;
    LevelList::getInstance()->soundOn = "false";
    saver->SaveLevel();

    const auto r = decode(levelFile);
    EXPECT_EQ(r.className, "LevelManager");
    // 25 level rows, then sound, music and the level reached. All are texts, including the number.
    ASSERT_EQ(r.members.size(), 28u);
    for (std::size_t i = 0; i < 28; ++i) EXPECT_EQ(r.members[i].type, engine::BinaryMemberType::String) << i;
    for (std::size_t i = 0; i < 25; ++i) {
        EXPECT_EQ(r.members[i].name, "level" + std::to_string(i + 1));
        EXPECT_EQ(r.members[i].stringValue, LevelList::rigaIniziale(static_cast<int>(i))->SaveToString());
    }
    EXPECT_EQ(r.members[25].name, "soundOn");
    EXPECT_EQ(r.members[26].name, "musicOn");
    EXPECT_EQ(r.members[27].name, "currentLevel");
    EXPECT_EQ(r.getString("soundOn"), "false");
    EXPECT_EQ(r.getString("musicOn"), "true");
    EXPECT_EQ(r.getString("currentLevel"), "-7");
}

// ----------------------------------------------------------- start-up

TEST_F(SaveFiles, FirstLaunchBuildsWritesAndReadsBack) {
    // Leftover settings are planted so their removal can be seen: with no main file the start-up
    // clears both the key-value file and the stored preferences.
    writeText(keyValueFile, "an old key-value file");
    engine::Prefs::setString("isPerformance", "true");

    firstLaunch();

    EXPECT_FALSE(fs::exists(keyValueFile));
    EXPECT_FALSE(engine::Prefs::hasKey("isPerformance"));
    EXPECT_TRUE(fs::exists(mainFile));
    EXPECT_TRUE(fs::exists(levelFile));
    // Start-up does not write a resolution file; that takes a call to SaveResolution.
    EXPECT_FALSE(fs::exists(resolutionFile));
    EXPECT_TRUE(keptFiles().empty());

    EXPECT_EQ(catalogueNumbers(), saveOrder());
    // Set only once a main file has been loaded, so the first launch reads back what it has just
    // written instead of running on the rows it built.
    ASSERT_TRUE(saver->saveManagerLoad);
    EXPECT_EQ(saver->getCoins_white(), 0);

    const LevelList* table = LevelList::getInstance();
    ASSERT_EQ(table->listLevel.size(), 25u);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(*table->listLevel[static_cast<std::size_t>(i)], *LevelList::rigaIniziale(i)) << i;
    EXPECT_EQ(table->currentLevelArrived, 0);
    EXPECT_EQ(table->soundOn, "true");

    // The equipment points at rows of the catalogue read back from the file.
    const armSelect* sel = armSelect::getInstance();
    ASSERT_TRUE(sel->arm_fire1 && sel->arm_fire2 && sel->arm_sword);
    EXPECT_EQ(sel->arm_fire1->name1, 14);
    EXPECT_EQ(sel->arm_fire2->name1, 17);
    EXPECT_EQ(sel->arm_sword->name1, 430);
    // A separate object with the same number would pass the checks above, yet changes made to it
    // would never reach the catalogue that Save writes.
    EXPECT_TRUE(isRowOf(sel->arm_fire1));
    EXPECT_TRUE(isRowOf(sel->arm_fire2));
    EXPECT_TRUE(isRowOf(sel->arm_sword));

    // No temporary files are left behind.
    for (const auto& e : fs::directory_iterator(data.dir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(SaveFiles, SecondStartReadsTheFiles) {
    firstLaunch();
    // The wallet and the level table are read again through these pointers after restart, so the
    // case relies on resetProgress clearing the shared instances in place and not replacing them.
    MoneyScript* wallet = MoneyScript::getInstance();
    wallet->conis_whyte = 3;
    wallet->coins_blue = 4;
    wallet->coins_red = 5;
    armList::getInstance()->getArmsFromList(4)->bulletReloaded = 123;
    armList::getInstance()->getArmsFromList(12)->isComprata = true;
    LevelList* table = LevelList::getInstance();
    table->listLevel[1]->complete = true;
    table->listLevel[0]->star2 = true;
    table->soundOn = "false";
    table->musicOn = "maybe";  // stored and restored as it is
    table->currentLevelArrived = 3;
    saver->Save();
    saver->SaveLevel();
    writeText(keyValueFile, "kept");
    engine::Prefs::setString("isAutoSwipeString", "true");

    restart();
    // Set again right before the start-up, so that finding it afterwards depends on the start-up
    // alone and not on what restart does to the preferences.
    engine::Prefs::setString("isAutoSwipeString", "true");
    saver->letturaInfromazioniSalvate();

    EXPECT_TRUE(fs::exists(keyValueFile));
    EXPECT_TRUE(engine::Prefs::hasKey("isAutoSwipeString"));
    EXPECT_TRUE(keptFiles().empty());
    EXPECT_EQ(wallet->getMyMoneyArray(), (MoneyScript::Coins{3, 4, 5}));
    EXPECT_EQ(saver->getCoins_white(), 3);
    EXPECT_EQ(catalogueNumbers(), saveOrder());
    EXPECT_EQ(armList::getInstance()->getArmsFromList(4)->bulletReloaded, 123);
    EXPECT_TRUE(armList::getInstance()->getArmsFromList(12)->isComprata);
    ASSERT_EQ(table->listLevel.size(), 25u);
    EXPECT_TRUE(table->listLevel[1]->complete);
    EXPECT_TRUE(table->listLevel[0]->star2);
    // Row 2 was never completed, so this guards against flags from one row leaking into another.
    EXPECT_FALSE(table->listLevel[2]->complete);
    EXPECT_EQ(table->soundOn, "false");
    EXPECT_EQ(table->musicOn, "maybe");
    EXPECT_EQ(table->currentLevelArrived, 3);
    ASSERT_TRUE(armSelect::getInstance()->arm_fire1);
    EXPECT_TRUE(isRowOf(armSelect::getInstance()->arm_fire1));
}

// The order of the live list is not preserved: even after a reversal, loading rebuilds the rows in
// the order of weaponNumbers.
TEST_F(SaveFiles, WeaponsReadBackInTheSaveOrder) {
    firstLaunch();
    auto& rows = armList::getInstance()->listArms;
    std::reverse(rows.begin(), rows.end());
    saver->Save();
    saver->Load();
    EXPECT_EQ(catalogueNumbers(), saveOrder());
}

TEST_F(SaveFiles, StartUpRunsWhenTheComponentStartsWithAutoLoad) {
    // False must come first, because the true pass leaves a main file and a filled catalogue that
    // would break the expectations for false.
    for (bool autoLoad : {false, true}) {
        auto* saverComponent = game->createObject("SaveLoad")->addComponent<Save_Load>();
        saverComponent->autoLoad = autoLoad;
        // The step makes the new component start, and that start is what triggers the load.
        game->step(1 / 60.f);
        EXPECT_EQ(fs::exists(mainFile), autoLoad);
        EXPECT_EQ(armList::getInstance()->listArms.size(), autoLoad ? 27u : 0u);
    }
}

// ----------------------------------------------------- damaged files

TEST_F(SaveFiles, UnreadableMainFileIsKeptAside) {
    // Progress from an earlier run, then a main file that no longer reads.
    firstLaunch();
    LevelList::getInstance()->listLevel[4]->complete = true;
    saver->SaveLevel();
    const Bytes oldLevelFile = readBytes(levelFile);
    const Bytes garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    writeBytes(mainFile, garbage);
    writeText(keyValueFile, "settings");

    restart();
    engine::Prefs::setString("isJumpAssisted", "true");
    saver->letturaInfromazioniSalvate();

    const auto kept = keptFiles();
    // The level file is set aside too, although it still reads. The start-up goes on to write the
    // built-in table over it, so without the copy the completed row 4 would be lost.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], data.file(saver->level_fileName + Save_Load::keptFileSuffix));
    EXPECT_EQ(kept[1], data.file(saver->fileName + Save_Load::keptFileSuffix));
    EXPECT_EQ(readBytes(kept[1]), garbage);
    EXPECT_EQ(readBytes(kept[0]), oldLevelFile);
    EXPECT_TRUE(engine::Log::contains("kept the save file", engine::LogLevel::Warning));

    // Treated as a first launch, except that the settings stay.
    EXPECT_TRUE(fs::exists(keyValueFile));
    EXPECT_TRUE(engine::Prefs::hasKey("isJumpAssisted"));
    EXPECT_EQ(decode(mainFile).className, "SaveManager");
    EXPECT_EQ(catalogueNumbers(), saveOrder());
    ASSERT_EQ(LevelList::getInstance()->listLevel.size(), 25u);
    // The completed flag now lives only in the kept copy; the running table is the built-in one.
    EXPECT_FALSE(LevelList::getInstance()->listLevel[4]->complete);

    // A second unreadable file does not replace the one kept before.
    writeBytes(mainFile, Bytes{'x'});
    restart();
    saver->letturaInfromazioniSalvate();
    // Both files are set aside again, 2 + 2. The main file's first kept name is taken, so its new
    // copy gets ".1".
    EXPECT_EQ(keptFiles().size(), 4u);
    EXPECT_EQ(readBytes(data.file(saver->fileName + Save_Load::keptFileSuffix)), garbage);
    EXPECT_EQ(readBytes(data.file(saver->fileName + Save_Load::keptFileSuffix + ".1")), Bytes{'x'});
}

TEST_F(SaveFiles, MainFileWithoutWeaponsIsAFirstLaunchThatKeepsTheCoins) {
    SaveManager s;  // its weapon texts are empty or not JSON
    s.coins_white = 7;
    s.coins_red = 2;
    writeBytes(mainFile, engine::writeBinaryRecord(s.toBinaryRecord(), Save_Load::libraryName));

    saver->letturaInfromazioniSalvate();

    // Only the main file is set aside here, because this folder never held a level file.
    EXPECT_EQ(keptFiles().size(), 1u);
    EXPECT_EQ(catalogueNumbers(), saveOrder());
    EXPECT_EQ(MoneyScript::getInstance()->getMyMoneyArray(), (MoneyScript::Coins{7, 0, 2}));
    // Read from the rewritten file: the coins must be restored before the start-up saves, or zeros
    // would replace them.
    EXPECT_EQ(SaveManager::fromBinaryRecord(decode(mainFile)).coins_red, 2);
}

// The record decodes without error but carries another class name. Load must refuse it before
// touching anything, so the wallet, the catalogue and the saveManagerLoad flag stay as they were.
TEST_F(SaveFiles, MainFileOfAnotherClassLeavesTheLiveStateAlone) {
    ResolutionModel other;
    writeBytes(mainFile, engine::writeBinaryRecord(other.toBinaryRecord(), Save_Load::libraryName));
    MoneyScript::getInstance()->coins_blue = 6;
    armList::getInstance()->inizializzaLista();
    saver->Load();
    EXPECT_EQ(MoneyScript::getInstance()->coins_blue, 6);
    EXPECT_EQ(armList::getInstance()->listArms.size(), 27u);
    EXPECT_FALSE(saver->saveManagerLoad);
}

// A text that is present but unreadable gives the weapon's new-game row, while a null one means
// the weapon was not in the catalogue and leaves it out. The list therefore has 26 rows, still in
// save order, and weapon 1 keeps its stored bullets.
TEST_F(SaveFiles, EachWeaponTextIsReadOnItsOwn) {
    firstLaunch();
    armList::getInstance()->getArmsFromList(1)->bulletReloaded = 55;
    saver->Save();
    SaveManager s = SaveManager::fromBinaryRecord(decode(mainFile));
    s.arma2 = "{broken";                    // weapon 4: its new-game row
    s.arma_tipo_axe_normal = std::nullopt;  // weapon 444: a weapon the catalogue lacked
    writeBytes(mainFile, engine::writeBinaryRecord(s.toBinaryRecord(), Save_Load::libraryName));

    saver->Load();
    std::vector<int> expected = saveOrder();
    std::erase(expected, 444);
    EXPECT_EQ(catalogueNumbers(), expected);
    EXPECT_EQ(armList::getInstance()->getArmsFromList(1)->bulletReloaded, 55);
}

TEST_F(SaveFiles, DamagedWeaponTextGivesTheNewGameRowAndTheFileIsKept) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    const Case cases[] = {
        {"first byte", [](std::string& t) { t[0] = '"'; }},
        {"middle byte", [](std::string& t) {
             std::size_t i = t.size() / 2;
             // Steps past an existing quote, because overwriting a quote with a quote would leave
             // the text undamaged.
             if (t[i] == '"') ++i;
             t[i] = '"';
         }},
        {"last byte", [](std::string& t) { t.back() = '"'; }},
        {"a text naming another weapon", [](std::string& t) {
             const auto at = t.find(R"("name1":4,)");
             ASSERT_NE(at, std::string::npos);
             // The key with its quotes and colon is eight characters, so at + 8 is the digit. The
             // result is still valid JSON but names weapon 5 in weapon 4's slot, which must count
             // as damage.
             t[at + 8] = '5';
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // Each variant needs its own first launch, and that happens only in a folder without files
        // from the previous round.
        fs::remove_all(data.dir());
        fs::create_directories(data.dir());
        firstLaunch();
        armList::getInstance()->getArmsFromList(4)->bulletReloaded = 321;
        armList::getInstance()->getArmsFromList(12)->bulletReloaded = 654;
        saver->Save();
        SaveManager s = SaveManager::fromBinaryRecord(decode(mainFile));
        c.damage(*s.arma2);  // weapon 4
        const Bytes damaged = engine::writeBinaryRecord(s.toBinaryRecord(), Save_Load::libraryName);
        writeBytes(mainFile, damaged);

        restart();
        saver->letturaInfromazioniSalvate();
        EXPECT_EQ(catalogueNumbers(), saveOrder());
        auto& rows = armList::getInstance()->listArms;
        // The expected row is made by borrowing the live catalogue: its pointers are held here,
        // the list is rebuilt with new-game rows, weapon 4 is copied by value, and the held rows
        // go back. Without the last step the later Save would write the rebuilt list and lose
        // weapon 12's 654 bullets.
        const auto live = rows;
        rows.clear();
        armList::getInstance()->inizializzaLista();
        const armModel newGame = *armList::getInstance()->getArmsFromList(4);
        rows = live;
        const auto weapon4 = armList::getInstance()->getArmsFromList(4);
        ASSERT_TRUE(weapon4);
        EXPECT_EQ(*weapon4, newGame);
        ASSERT_TRUE(armList::getInstance()->getArmsFromList(12));
        EXPECT_EQ(armList::getInstance()->getArmsFromList(12)->bulletReloaded, 654);
        EXPECT_TRUE(keptFiles().empty());  // nothing is copied until a save replaces the file
        EXPECT_EQ(readBytes(mainFile), damaged);

        saver->Save();
        ASSERT_EQ(keptFiles().size(), 1u);
        // The copy must hold the damaged bytes exactly, so it has to be made before the new file
        // takes the main file's place.
        EXPECT_EQ(readBytes(data.file(saver->fileName + Save_Load::keptFileSuffix)), damaged);
        const SaveManager saved = SaveManager::fromBinaryRecord(decode(mainFile));
        EXPECT_EQ(saved.arma2, weapon4->SaveToString());
        // The file is whole again: later saves keep nothing more.
        saver->Save();
        EXPECT_EQ(keptFiles().size(), 1u);
    }
}

TEST_F(SaveFiles, WeaponMissingFromTheCatalogueIsLoggedAndTheOthersSaved) {
    firstLaunch();
    auto& rows = armList::getInstance()->listArms;
    std::erase_if(rows, [](const auto& a) { return a->name1 == 21; });
    armList::getInstance()->getArmsFromList(22)->bulletReloaded = 77;
    // Emptied so that the warning checked below can only come from this Save.
    engine::Log::clear();
    saver->Save();

    EXPECT_TRUE(engine::Log::contains("21", engine::LogLevel::Warning));
    const SaveManager s = SaveManager::fromBinaryRecord(decode(mainFile));
    // A missing weapon is stored as empty text, which loads as "not in the catalogue". It must not
    // be written as unreadable text, since that would bring the weapon back as a new-game row.
    EXPECT_EQ(s.arma16, "");  // weapon 21
    EXPECT_NE(s.arma17->find(R"("bulletReloaded":77)"), std::string::npos);

    saver->Load();
    std::vector<int> expected = saveOrder();
    std::erase(expected, 21);
    EXPECT_EQ(catalogueNumbers(), expected);
    EXPECT_EQ(armList::getInstance()->getArmsFromList(22)->bulletReloaded, 77);
}

// With no weapons to write, the whole save is refused, including the changed coins. A main file
// without weapons would be taken for a first launch at the next start.
TEST_F(SaveFiles, EmptyCatalogueDoesNotReplaceTheMainFile) {
    firstLaunch();
    const Bytes before = readBytes(mainFile);
    armList::getInstance()->listArms.clear();
    MoneyScript::getInstance()->coins_red = 99;
    saver->Save();
    EXPECT_EQ(readBytes(mainFile), before);
    EXPECT_TRUE(engine::Log::contains("catalogue is empty", engine::LogLevel::Warning));
}

TEST_F(SaveFiles, MissingOrUnreadableLevelFileGivesTheBuiltInTable) {
    // The main file stays good in both variants, so this is no first launch: only the level table
    // falls back to the built-in rows, while the catalogue still comes from the file.
    for (bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "unreadable" : "missing");
        restart();
        fs::remove_all(data.dir());
        fs::create_directories(data.dir());
        firstLaunch();
        LevelList::getInstance()->listLevel[3]->complete = true;
        saver->SaveLevel();
        if (unreadable)
            writeText(levelFile, "damaged");
        else
            fs::remove(levelFile);

        restart();
        saver->letturaInfromazioniSalvate();

        const LevelList* table = LevelList::getInstance();
        ASSERT_EQ(table->listLevel.size(), 25u);
        EXPECT_TRUE(table->listLevel[0]->complete);
        // The completed flag of row 3 was stored only in the level file, so it is gone; row 0 is
        // complete in the built-in table itself.
        EXPECT_FALSE(table->listLevel[3]->complete);
        EXPECT_EQ(table->currentLevelArrived, 0);
        EXPECT_EQ(table->soundOn, "true");
        EXPECT_EQ(catalogueNumbers(), saveOrder());
        // An unreadable file is kept and replaced by the built-in table.
        EXPECT_EQ(keptFiles().size(), unreadable ? 1u : 0u);
        if (unreadable) {
            EXPECT_EQ(keptFiles()[0], data.file(saver->level_fileName + Save_Load::keptFileSuffix));
            EXPECT_EQ(decode(levelFile).className, "LevelManager");
        }

        // The next start reads that table and keeps nothing more.
        table->listLevel[0]->star3 = true;
        saver->SaveLevel();
        restart();
        saver->letturaInfromazioniSalvate();
        EXPECT_EQ(keptFiles().size(), unreadable ? 1u : 0u);
        ASSERT_EQ(table->listLevel.size(), 25u);
        EXPECT_TRUE(table->listLevel[0]->star3);
    }
}

TEST_F(SaveFiles, ACopyThatDoesNotFitIsNeitherLeftPartialNorReplacesTheFile) {
    // Damaged files larger than the room left on the disk.
    struct Case {
        const char* name;
        bool mainDamaged;
    };
    const Case cases[] = {{"level file", false}, {"main file", true}};
    // 64 KiB against a limit of 32 KiB makes the copy fail halfway. The limit applies to each
    // file's size and only to writes, so the damaged file already on disk can still be read in
    // full.
    const Bytes garbage(64 * 1024, 'g');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        fs::remove_all(data.dir());
        fs::create_directories(data.dir());
        firstLaunch();
        const fs::path damagedFile = c.mainDamaged ? mainFile : levelFile;
        writeBytes(damagedFile, garbage);
        restart();
        engine::Log::clear();
        {
            // Held only for the start-up. The next round has to write 64 KiB of garbage again,
            // which would fail if the limit were still in force.
            const DiskFullAfter full(32 * 1024);
            saver->letturaInfromazioniSalvate();
        }
        // No copy under the kept name, no temporary file left, and the damaged
        // file is still there to be kept later.
        EXPECT_FALSE(fs::exists(damagedFile.string() + Save_Load::keptFileSuffix));
        for (const auto& e : fs::directory_iterator(data.dir()))
            EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        // Without a complete copy the original may not be replaced, since it would then be the
        // only trace of the old progress.
        EXPECT_EQ(readBytes(damagedFile), garbage);
        EXPECT_TRUE(engine::Log::contains("could not keep a copy", engine::LogLevel::Error));
        // The run still gets a full catalogue and level table in memory, even though nothing could
        // be put on disk in place of the damaged file.
        EXPECT_EQ(catalogueNumbers(), saveOrder());
        EXPECT_EQ(LevelList::getInstance()->listLevel.size(), 25u);
    }
}

TEST_F(SaveFiles, AMainFileThatCannotBeReadIsNoFirstLaunch) {
    firstLaunch();
    MoneyScript::getInstance()->coins_blue = 9;
    saver->Save();
    LevelList::getInstance()->listLevel[6]->complete = true;
    saver->SaveLevel();
    const Bytes levelBytes = readBytes(levelFile);
    writeText(keyValueFile, "settings");
    // The file has to go first, since a folder cannot be created under a name that a file holds.
    // The path then exists but cannot be read as a file, which is different from both a missing
    // and a damaged main file.
    fs::remove(mainFile);
    fs::create_directories(mainFile);  // a folder where the main file belongs

    restart();
    engine::Prefs::setString("isJumpAssisted", "true");
    engine::Log::clear();
    saver->letturaInfromazioniSalvate();

    EXPECT_TRUE(engine::Log::contains(saver->fileName, engine::LogLevel::Error));
    // The settings, the preferences and the level file all stay untouched: an unreadable path says
    // nothing about whether progress exists, so nothing may be cleared or rewritten.
    EXPECT_EQ(readBytes(keyValueFile), Bytes({'s', 'e', 't', 't', 'i', 'n', 'g', 's'}));
    EXPECT_TRUE(engine::Prefs::hasKey("isJumpAssisted"));
    EXPECT_EQ(readBytes(levelFile), levelBytes);
    EXPECT_TRUE(keptFiles().empty());
    EXPECT_TRUE(fs::is_directory(mainFile));
    // The run plays on: the new-game catalogue and the stored level table.
    EXPECT_EQ(catalogueNumbers(), saveOrder());
    ASSERT_EQ(LevelList::getInstance()->listLevel.size(), 25u);
    EXPECT_TRUE(LevelList::getInstance()->listLevel[6]->complete);

    // Every save that cannot be made says so.
    for (int i = 1; i <= 2; ++i) {
        engine::Log::clear();
        saver->Save();
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1u) << i;
    }
    EXPECT_TRUE(fs::is_directory(mainFile));
}

TEST_F(SaveFiles, FailedWritesAreLogged) {
    firstLaunch();
    // Folders under both names make the writes fail. The resolution file was never written, but
    // removing an absent path is not an error.
    for (const fs::path& p : {levelFile, resolutionFile}) {
        fs::remove(p);
        fs::create_directories(p);
    }
    engine::Log::clear();
    saver->SaveLevel();
    saver->SaveResolution(900, 506);
    // Exactly one error for each failed write, and each names its file.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(engine::Log::contains(saver->level_fileName, engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::contains(saver->resolution_fileName, engine::LogLevel::Error));
}

TEST_F(SaveFiles, LevelFileFields) {
    LevelList::getInstance()->inizializzaLista();
    // The level file is built by hand and read by LoadLevel alone, so neither a main file nor a
    // start-up is needed.
    LevelManager m;
    for (std::size_t i = 0; i < LevelManager::levelCount; ++i)
        m.levelText(i) = LevelList::getInstance()->listLevel[i]->SaveToString();
    m.level3 = "damaged";     // an unreadable row becomes the built-in row
    m.level4 = std::nullopt;  // and so does an absent one
    // A row that differs from the built-in one shows that readable rows really come from the file
    // and that the fallback works row by row.
    LevelModel won = *LevelList::rigaIniziale(5);
    won.complete = true;
    won.star1 = true;
    m.level6 = won.SaveToString();
    // Sound and music are kept as plain text, so the capitals survive; a null text arrives in the
    // table as an empty one.
    m.soundOn = "TRUE";
    m.musicOn = std::nullopt;

    struct Case {
        std::optional<std::string> text;
        int reached;
    };
    const Case cases[] = {{"12", 12}, {"-3", -3}, {"", 0}, {"abc", 0}, {std::nullopt, 0}};
    for (const auto& c : cases) {
        m.currentLevel = c.text;
        writeBytes(levelFile, engine::writeBinaryRecord(m.toBinaryRecord(), Save_Load::libraryName));
        // A value that no case expects, so a result of 0 proves that the level was assigned and
        // not just left alone.
        LevelList::getInstance()->currentLevelArrived = 99;
        saver->LoadLevel();
        const LevelList* table = LevelList::getInstance();
        EXPECT_EQ(table->currentLevelArrived, c.reached) << c.text.value_or("(null)");
        ASSERT_EQ(table->listLevel.size(), 25u);
        EXPECT_EQ(*table->listLevel[2], *LevelList::rigaIniziale(2));
        EXPECT_EQ(*table->listLevel[3], *LevelList::rigaIniziale(3));
        EXPECT_EQ(*table->listLevel[5], won);
        EXPECT_EQ(table->soundOn, "TRUE");
        EXPECT_EQ(table->musicOn, "");
    }
}

// Called on its own, LoadLevel changes nothing when the record has the wrong class or breaks off
// after two bytes. Falling back to the built-in table is left to the start-up.
TEST_F(SaveFiles, LevelFileOfAnotherClassOrDamagedLeavesTheTable) {
    LevelList::getInstance()->inizializzaLista();
    LevelList::getInstance()->listLevel[9]->complete = true;
    const std::vector<Bytes> files = {
        engine::writeBinaryRecord(SaveManager().toBinaryRecord(), Save_Load::libraryName),
        Bytes{0x00, 0x01},
    };
    for (const auto& f : files) {
        writeBytes(levelFile, f);
        saver->LoadLevel();
        ASSERT_EQ(LevelList::getInstance()->listLevel.size(), 25u);
        EXPECT_TRUE(LevelList::getInstance()->listLevel[9]->complete);
    }
}

TEST_F(SaveFiles, ShortLevelTableIsNotWritten) {
    LevelList::getInstance()->inizializzaLista();
    // One row short of the 25 that the record holds, so there would be nothing to write for the
    // last level. The save is dropped as a whole and no file appears.
    LevelList::getInstance()->listLevel.resize(24);
    saver->SaveLevel();
    EXPECT_FALSE(fs::exists(levelFile));
}

// ---------------------------------------------------------- resolution

TEST_F(SaveFiles, DefaultResolutionFollowsTheScreensAspect) {
    struct Case {
        int w, h, expectedHeight;
    };
    // The width is always 900 and the height follows the screen: 900 * 1080 / 1920 = 506.25
    // becomes 506, and 900 * 1080 / 2340 = 415.38 becomes 415. An upright 1080 x 1920 screen gives
    // 1600, so the height may exceed the width.
    const Case cases[] = {{1920, 1080, 506}, {1080, 1920, 1600}, {2340, 1080, 415}, {900, 900, 900}, {1280, 720, 506}};
    for (const auto& c : cases) {
        engine::Screen::setResolution(c.w, c.h, false);
        const ResolutionModel r = saver->defaultResolution();
        EXPECT_EQ(r.Resolution_width(), 900);
        EXPECT_EQ(r.Resolution_height(), c.expectedHeight) << c.w << " x " << c.h;
        // With no resolution file the stored resolution is the default one.
        EXPECT_EQ(saver->LoadResolution().resolution_height, c.expectedHeight);
    }
}

TEST_F(SaveFiles, StoredResolution) {
    // Fixes the fallback at 900 x 506, which cannot be confused with the stored 1024 x 576.
    engine::Screen::setResolution(1920, 1080, false);
    saver->SaveResolution(1024, 576);
    // A stored size is returned as it is, without being fitted to the default width of 900.
    ResolutionModel r = saver->LoadResolution();
    EXPECT_EQ(r.resolution_width, 1024);
    EXPECT_EQ(r.resolution_height, 576);

    writeText(resolutionFile, "damaged");
    r = saver->LoadResolution();
    EXPECT_EQ(r.resolution_width, 900);
    EXPECT_EQ(r.resolution_height, 506);

    // This file decodes well but holds a level record, so the class name has to be checked before
    // the default is given up.
    writeBytes(resolutionFile, engine::writeBinaryRecord(LevelManager().toBinaryRecord(), Save_Load::libraryName));
    EXPECT_EQ(saver->LoadResolution().resolution_height, 506);
}

}  // namespace
