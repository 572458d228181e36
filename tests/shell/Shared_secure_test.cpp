/*
 * Checks the key/value store of Shared_secure from both ends: through its own calls, and by laying
 * out or decoding the file underneath. A pair travels as a small JSON text held in the `lista` of
 * a Shared_listaShared, which is turned into a binary record and written under the data folder;
 * reading goes the same way back. The KeyValueFile tests share helpers that enter that path at the
 * byte, record or text level, so damaged and odd files can be set up without the store's own
 * writer. The remaining tests need no file and exercise the pair list, the record class and the
 * in-memory SharedObject list directly.
 */
#include "shell/save/Shared_secure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "engine/binary_format.h"
#include "engine/files.h"
#include "shell/save/Save_Load.h"
#include "shell/save/SharedObject.h"
#include "shell/save/Shared_listaShared.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Pairs = std::vector<Shared_KeyValue>;

// Binary mode keeps the bytes unchanged on each platform, which the byte-for-byte comparisons
// depend on. A file that can't be opened gives an empty vector, not an error.
Bytes secureReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opening for output truncates, so a longer earlier file leaves no tail behind. The stream closes
// on return, so the bytes are out before the caller goes on to read the file.
void secureWriteBytes(const std::filesystem::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes secureFixture(const char* name) { return secureReadBytes(std::filesystem::path(PLATFORMER_FIXTURES_DIR) / "save-format" / name); }

// Builds the exact text the store is expected to write: `key` before `value`, no spaces. For "a"
// and "1" it is {"key":"a","value":"1"}. Nothing is escaped, so use it only with keys and values
// free of quotes, backslashes and control characters.
std::string pairText(const std::string& key, const std::string& value) {
    return "{\"key\":\"" + key + "\",\"value\":\"" + value + "\"}";
}

class KeyValueFile : public ::testing::Test {
protected:
    KeyValueFile() { engine::Log::setEcho(false); }

    std::filesystem::path storeFile() const { return data.file(Shared_secure::fileName); }
    // A file laid out by hand: these texts in `lista`, the text fields as given.
    void writeRecord(const Shared_listaShared& record) {
        secureWriteBytes(storeFile(), engine::writeBinaryRecord(record.toBinaryRecord(), Save_Load::libraryName));
    }
    // Skips the store's own writer, so repeated keys and texts that are not JSON can reach the
    // file. The same texts go to the list and to the text fields, to keep the two in agreement.
    void writeTexts(const std::vector<std::string>& texts) {
        Shared_listaShared record;
        record.lista = texts;
        record.popolaDaListaAStringhe(texts);
        writeRecord(record);
    }
    // Decodes the file without Shared_secure, so a test sees the raw texts and their order before
    // they are parsed into pairs.
    Shared_listaShared readRecord() const {
        return Shared_listaShared::fromBinaryRecord(engine::readBinaryRecord(secureReadBytes(storeFile())));
    }
    // Directory iteration has no set order, so the paths are sorted; tests that index the result
    // rely on this.
    std::vector<std::filesystem::path> keptFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(data.dir()))
            if (e.path().filename().string().find(".unreadable") != std::string::npos) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }

    shelltest::DataFolder data;
};

}  // namespace

// Reading must not create the file as a side effect, hence the last check.
TEST_F(KeyValueFile, AbsentFileReadsAsNoPairs) {
    EXPECT_EQ(Shared_secure::readToShared("isPerformance"), "");
    EXPECT_TRUE(Shared_secure::getListaSharedFromFile().empty());
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST_F(KeyValueFile, FileFromAnotherBuildLoads) {
    secureWriteBytes(storeFile(), secureFixture("kv-two-pairs.bin"));
    EXPECT_EQ(Shared_secure::readToShared("a"), "1");
    EXPECT_EQ(Shared_secure::readToShared("b"), "x");
    EXPECT_EQ(Shared_secure::readToShared("A"), "");  // keys are exact
    EXPECT_EQ(Shared_secure::getListaSharedFromFile(), (Pairs{{"a", "1"}, {"b", "x"}}));
}

TEST_F(KeyValueFile, WritesTheSameBytesAsAnotherBuild) {
    const Bytes expected = secureFixture("kv-two-pairs.bin");
    Shared_secure::SaveDirect({{"a", "1"}, {"b", "x"}});
    EXPECT_EQ(secureReadBytes(storeFile()), expected);

    // Without this removal the comparison below could pass on the file SaveDirect left, even if
    // the two single stores did nothing. Starting from no file also shows that adding pairs one by
    // one gives the same bytes as writing them at once.
    std::filesystem::remove(storeFile());
    Shared_secure::saveToShared("a", "1");
    Shared_secure::saveToShared("b", "x");
    EXPECT_EQ(secureReadBytes(storeFile()), expected);
}

TEST_F(KeyValueFile, StoringAKeyAgainKeepsItsPlace) {
    Shared_secure::saveToShared("a", "1");
    Shared_secure::saveToShared("b", "2");
    Shared_secure::saveToShared("a", "3");
    EXPECT_EQ(Shared_secure::getListaSharedFromFile(), (Pairs{{"a", "3"}, {"b", "2"}}));
    EXPECT_EQ(Shared_secure::readToShared("a"), "3");
    // The same value again writes one pair, not two.
    Shared_secure::saveToShared("b", "2");
    EXPECT_EQ(readRecord().lista, (std::vector<std::string>{pairText("a", "3"), pairText("b", "2")}));
}

// The record has 32 text fields, but the list may be longer. Forty pairs show that those past the
// fields survive in the list: "k33" is at index 33, beyond stringa32, which holds index 31.
TEST_F(KeyValueFile, MoreThanThirtyTwoPairs) {
    std::vector<std::string> texts;
    for (int i = 0; i < 40; ++i) {
        const std::string key = "k" + std::to_string(i);
        Shared_secure::saveToShared(key, std::to_string(i * 10));
        texts.push_back(pairText(key, std::to_string(i * 10)));
    }
    const Shared_listaShared record = readRecord();
    EXPECT_EQ(record.lista, texts);
    EXPECT_EQ(record.stringa01, texts[0]);
    EXPECT_EQ(record.stringa02, texts[1]);
    EXPECT_EQ(record.stringa31, texts[30]);
    EXPECT_EQ(record.stringa32, texts[31]);
    EXPECT_EQ(Shared_secure::readToShared("k33"), "330");
    EXPECT_EQ(Shared_secure::readToShared("k39"), "390");
    // Ids as the reference serialiser gives them: the 32 references to the
    // text fields inside the list spend 37..68, so texts 33..40 are 69..76.
    Bytes tail{6, 76, 0, 0, 0, static_cast<std::uint8_t>(texts[39].size())};
    // The expected end of the file is the last list text. Forty texts less the 32 already in
    // fields leaves 8 new ones, so the last id is 68 + 8 = 76, stored low byte first. The text
    // {"key":"k39","value":"390"} has 27 characters, so its length fits in one byte.
    tail.insert(tail.end(), texts[39].begin(), texts[39].end());
    tail.push_back(11);
    const Bytes file = readBytes(storeFile());
    // Stops the test here if the file is too short, since the subtraction below would otherwise
    // step before its beginning.
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(Bytes(file.end() - static_cast<std::ptrdiff_t>(tail.size()), file.end()), tail);

    // A change past the 32nd keeps every place.
    Shared_secure::saveToShared("k35", "new");
    texts[35] = pairText("k35", "new");
    EXPECT_EQ(readRecord().lista, texts);
}

// List and fields disagree on purpose: "a" has a different value in each, and "ghost" exists only
// in a field. The list's value wins and "ghost" reads as empty.
TEST_F(KeyValueFile, ReadingUsesTheListAlone) {
    Shared_listaShared record;
    record.lista = {pairText("a", "from list")};
    record.stringa01 = pairText("a", "from field");
    record.stringa02 = pairText("ghost", "1");
    writeRecord(record);
    EXPECT_EQ(Shared_secure::readToShared("a"), "from list");
    EXPECT_EQ(Shared_secure::readToShared("ghost"), "");
}

// A repeated key already in the file is neither merged nor removed by a store. Only the first "a"
// goes from 1 to 9; the second keeps 2.
TEST_F(KeyValueFile, KeyInTwoPairsReadsAndChangesTheFirst) {
    writeTexts({pairText("a", "1"), pairText("a", "2"), pairText("b", "x")});
    EXPECT_EQ(Shared_secure::readToShared("a"), "1");
    Shared_secure::saveToShared("a", "9");
    EXPECT_EQ(Shared_secure::getListaSharedFromFile(), (Pairs{{"a", "9"}, {"a", "2"}, {"b", "x"}}));
}

TEST_F(KeyValueFile, OneTextThatIsNotJsonDoesNotHideTheOthers) {
    // Three kinds of bad text: not JSON at all, valid JSON that is not an object, and an empty
    // string.
    writeTexts({pairText("a", "1"), "not json", "[1,2]", "", pairText("b", "x")});
    EXPECT_EQ(Shared_secure::readToShared("a"), "1");
    EXPECT_EQ(Shared_secure::readToShared("b"), "x");
    // A store keeps the good pairs and drops the bad texts.
    Shared_secure::saveToShared("c", "y");
    EXPECT_EQ(readRecord().lista, (std::vector<std::string>{pairText("a", "1"), pairText("b", "x"), pairText("c", "y")}));
    // The record itself could be decoded, so no copy is set aside; that happens only when the file
    // as a whole is unreadable.
    EXPECT_TRUE(keptFiles().empty());
}

TEST_F(KeyValueFile, PairWithMissingMembersReadsThemEmpty) {
    // A member that is absent, or a key that is a number instead of a string, reads as empty while
    // the rest of the pair is kept. Two pairs therefore end up with the key "", and the lookup
    // below returns the first, "v".
    writeTexts({"{\"key\":\"a\"}", "{\"value\":\"v\"}", "{\"key\":5,\"value\":\"n\"}"});
    EXPECT_EQ(Shared_secure::getListaSharedFromFile(), (Pairs{{"a", ""}, {"", "v"}, {"", "n"}}));
    EXPECT_EQ(Shared_secure::readToShared(""), "v");
}

TEST_F(KeyValueFile, UnreadableFileIsKeptBesideTheNewOne) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // A well-formed record of a different class. It decodes as a record but is not a key/value
    // store, so it must be treated like a damaged file.
    engine::BinaryRecord otherClass("ResolutionModel");
    otherClass.addInt("resolution_width", 900).addInt("resolution_height", 506);
    const Bytes truncated = [] {
        Bytes b = secureFixture("kv-two-pairs.bin");
        b.resize(b.size() / 2);
        return b;
    }();
    const Case cases[] = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"empty", {}},
        {"truncated", truncated},
        {"another record", engine::writeBinaryRecord(otherClass, Save_Load::libraryName)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from the previous case would break the checks for none after reading and exactly
        // one after storing.
        for (const auto& kept : keptFiles()) std::filesystem::remove(kept);
        secureWriteBytes(storeFile(), c.bytes);

        EXPECT_EQ(Shared_secure::readToShared("a"), "");
        EXPECT_TRUE(Shared_secure::getListaSharedFromFile().empty());
        // Reading leaves it alone.
        EXPECT_EQ(secureReadBytes(storeFile()), c.bytes);
        EXPECT_TRUE(keptFiles().empty());

        // Storing, unlike reading, replaces the file: the old bytes move to a side file unchanged,
        // and the new store starts with this pair alone.
        Shared_secure::saveToShared("k", "v");
        EXPECT_EQ(Shared_secure::getListaSharedFromFile(), (Pairs{{"k", "v"}}));
        const auto kept = keptFiles();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].filename().string(), "salvataggix8.zarn" + Save_Load::keptFileSuffix);
        EXPECT_EQ(secureReadBytes(kept[0]), c.bytes);
    }
}

TEST_F(KeyValueFile, EveryUnreadableFileKeepsItsOwnCopy) {
    const Bytes first{'1'}, second{'2'};
    secureWriteBytes(storeFile(), first);
    Shared_secure::saveToShared("k", "v");
    // Damages the file again after the first store made it readable, so the second store has to
    // set aside another copy without overwriting the first. The sorted names put the older copy
    // first.
    secureWriteBytes(storeFile(), second);
    Shared_secure::saveToShared("k", "w");
    const auto kept = keptFiles();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(secureReadBytes(kept[0]), first);
    EXPECT_EQ(secureReadBytes(kept[1]), second);
    EXPECT_EQ(Shared_secure::readToShared("k"), "w");
}

TEST_F(KeyValueFile, FailedWriteIsSwallowed) {
    // The data folder is a plain file, so nothing can be written inside it.
    const std::filesystem::path blocker = data.dir() / "blocker";
    secureWriteBytes(blocker, {'x'});
    engine::Files::setDataDirectory(blocker);
    EXPECT_NO_THROW(Shared_secure::saveToShared("a", "1"));
    // The failed store leaves nothing behind in memory either: the value is not readable
    // afterwards.
    EXPECT_EQ(Shared_secure::readToShared("a"), "");
    EXPECT_NO_THROW(Shared_secure::deleteFirstLaunch());
    // The data directory is a global setting, so it is pointed back at this test's folder. The
    // checks above are EXPECT, not ASSERT, so a failed one still lets this line run.
    engine::Files::setDataDirectory(data.dir());
}

TEST_F(KeyValueFile, DeleteAtFirstLaunch) {
    // Nothing has been stored yet, so this covers deleting a file that is not there.
    EXPECT_NO_THROW(Shared_secure::deleteFirstLaunch());
    Shared_secure::saveToShared("a", "1");
    ASSERT_TRUE(std::filesystem::exists(storeFile()));
    Shared_secure::deleteFirstLaunch();
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
    EXPECT_EQ(Shared_secure::readToShared("a"), "");
}

// Despite its name the call also writes: when the key is found it replaces the value of the first
// match and returns true. When it is not found it returns false and adds nothing, leaving that to
// the caller. A null list counts as not found.
TEST(Shared_secureList, IsContainsKeyChangesTheFirstPairOnly) {
    Pairs pairs{{"a", "1"}, {"b", "2"}, {"a", "3"}};
    EXPECT_TRUE(Shared_secure::isContainsKey(&pairs, "a", "9"));
    EXPECT_EQ(pairs, (Pairs{{"a", "9"}, {"b", "2"}, {"a", "3"}}));
    EXPECT_FALSE(Shared_secure::isContainsKey(&pairs, "c", "9"));
    EXPECT_EQ(pairs.size(), 3u);
    Pairs none;
    EXPECT_FALSE(Shared_secure::isContainsKey(&none, "a", "1"));
    EXPECT_FALSE(Shared_secure::isContainsKey(nullptr, "a", "1"));
}

TEST(Shared_listaSharedRecord, TextListSkipsRepeatsAndCopiesTheFirst32) {
    Shared_listaShared record;
    const std::vector<std::string> texts =
        record.getAllListValueString({{"a", "1"}, {"b", "2"}, {"a", "1"}, {"a", "2"}});
    // Repeats are judged on the whole text, not the key: the second a/1 is dropped, while a/2
    // stays beside a/1.
    EXPECT_EQ(texts, (std::vector<std::string>{pairText("a", "1"), pairText("b", "2"), pairText("a", "2")}));

    std::vector<std::string> many;
    // One text more than the 32 fields, so the copy has to stop at t31 in stringa32 without
    // failing on t32.
    for (int i = 0; i < 33; ++i) many.push_back("t" + std::to_string(i));
    record.popolaDaListaAStringhe({});
    EXPECT_EQ(record.stringa01, std::nullopt);
    record.saveStringList(many);
    EXPECT_EQ(record.stringa01, "t0");
    EXPECT_EQ(record.stringa10, "t9");
    EXPECT_EQ(record.stringa32, "t31");
}

TEST(Shared_listaSharedRecord, ListFromFieldsAndContainment) {
    Shared_listaShared record;
    EXPECT_FALSE(record.isContenuta("a"));
    record.stringa01 = "a";
    record.stringa03 = "";
    record.stringa05 = "c";
    record.popolaListaStringhe();
    // Unset fields such as stringa02 and the empty stringa03 are both skipped, so the list closes
    // up the gaps and keeps field order.
    EXPECT_EQ(record.lista, (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(record.isContenuta("c"));
    EXPECT_FALSE(record.isContenuta("b"));
}

TEST(Shared_listaSharedRecord, NullListFromAnotherBuildReadsAsNoPairs) {
    engine::BinaryRecord r("Shared_listaShared");
    // Pads the number to two digits, giving stringa09 and then stringa10, to match the record's
    // field names.
    for (int i = 1; i <= 32; ++i) r.addString((i < 10 ? "stringa0" : "stringa") + std::to_string(i), std::nullopt);
    engine::BinaryMember nullList;
    nullList.name = "lista";
    nullList.type = engine::BinaryMemberType::Object;
    nullList.objectClassName = std::string(engine::kStringListClassName);
    nullList.objectSystemClass = true;
    // The member has a name, a type and a class but no value, which makes the list null instead of
    // empty. It must read as no pairs.
    r.members.push_back(nullList);
    const Shared_listaShared record =
        Shared_listaShared::fromBinaryRecord(engine::readBinaryRecord(engine::writeBinaryRecord(r, "Other")));
    EXPECT_TRUE(record.lista.empty());
    EXPECT_TRUE(record.getAllListValue().empty());
}

TEST(SharedObjectStore, SetMovesTheKeyToTheEnd) {
    // The items are static and outlive a test, so they are cleared here and again at the end.
    SharedObject::items.clear();
    EXPECT_EQ(SharedObject::GetString("AudioIsLoad"), std::nullopt);
    SharedObject::SetString("AudioIsLoad", "isLoad");
    SharedObject::SetString("other", "1");
    EXPECT_EQ(SharedObject::GetString("AudioIsLoad"), "isLoad");
    // Setting an existing key removes its old entry and appends a new one, so the order becomes
    // other, AudioIsLoad. The file store differs: there a changed key keeps its place.
    SharedObject::SetString("AudioIsLoad", "again");
    ASSERT_EQ(SharedObject::items.size(), 2u);
    EXPECT_EQ(SharedObject::items[0].key(), "other");
    EXPECT_EQ(SharedObject::items[1].key(), "AudioIsLoad");
    EXPECT_EQ(SharedObject::items[1].value(), "again");
    SharedObject::SetString("", "");
    // An empty key and value are a real entry: the result is an empty string, not the nullopt
    // given for a key that was never set.
    EXPECT_EQ(SharedObject::GetString(""), "");
    SharedObject::items.clear();
}
