/*
 * Tests a reader and a writer for a binary object stream that carries records of integers,
 * strings, string arrays and nested records. Records built in code are written and compared with
 * reference files or with bytes assembled by Stream, and many are read back and compared member by
 * member through expectSameRecord. Hand-made streams also feed the reader layouts the writer does
 * not produce and malformed input, for which rejects wants a BinaryFormatError. Ids tie a stream
 * together: the library, records, arrays and strings draw on one sequence when written, so the
 * expected ids depend on the order in which members are added.
 */
#include "engine/binary_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using engine::BinaryFormatError;
using engine::BinaryMember;
using engine::BinaryMemberType;
using engine::BinaryRecord;
using engine::BinaryStringArray;
using engine::readBinaryRecord;
using engine::writeBinaryRecord;

namespace {

// The library name is part of the written bytes, so it has to match the reference files for the
// byte comparison. Tests that only read or round-trip use other names freely.
constexpr const char* kLibrary = "GameData, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kPairA = R"({"key":"a","value":"1"})";
constexpr const char* kPairB = R"({"key":"b","value":"x"})";
constexpr const char* kWeapon1 = R"({"x":1})";
constexpr const char* kWeapon2 = R"({"x":2})";

using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps the bytes untranslated. A file that cannot be opened is recorded as a failure
// but does not stop the test, so the caller then works on an empty vector.
Bytes readFixture(const std::string& name) {
    std::ifstream in(std::string(PLATFORMER_FIXTURES_DIR) + "/save-format/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Hand-made streams for what the writer never produces.
struct Stream {
    // The bytes so far. Each method appends here and returns the stream, so a chain of calls reads
    // in the order of the bytes.
    Bytes b;
    Stream& u8(std::uint8_t v) { b.push_back(v); return *this; }
    Stream& i32(std::int32_t v) {
        // Lowest byte first. The cast to unsigned comes before the shift so that a negative value
        // yields its two's complement bytes: -1 gives ff ff ff ff, and 300 gives 2c 01 00 00.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& str(const std::string& s) {
        std::size_t n = s.size();
        // The length goes out seven bits at a time, low group first, with the high bit set while
        // more groups follow: 127 is 7f, 128 is 80 01. The condition is tested at the end so that
        // a length of zero still writes its one byte.
        do {
            std::uint8_t c = n & 0x7f;
            n >>= 7;
            if (n) c |= 0x80;
            b.push_back(c);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // After the root id come a header id of -1 and the version, 1 then 0. The root id must name a
    // record that follows; a header for id 1 with nothing but the end after it is rejected.
    Stream& header(std::int32_t rootId) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    Stream& library(std::int32_t id, const std::string& name = "Lib") { return u8(12).i32(id).str(name); }
    // ClassWithMembersAndTypes with one member of the given BinaryType (no extra info).
    Stream& classOne(std::int32_t id, const std::string& cls, const std::string& member, std::uint8_t type,
                     std::int32_t lib) {
        // The member's value is not appended; the caller has to add it next. Types 0 and 4 have
        // helpers of their own below, because their extra info sits between the type byte and the
        // library id.
        return u8(5).i32(id).str(cls).i32(1).str(member).u8(type).i32(lib);
    }
    Stream& classOneInt(std::int32_t id, const std::string& cls, const std::string& member, std::int32_t lib) {
        // Type 0 is a primitive and the 8 after it says Int32. The four value bytes are again left
        // to the caller, as in classOneInt(1, "R", "v", 2).i32(5).
        return u8(5).i32(id).str(cls).i32(1).str(member).u8(0).u8(8).i32(lib);
    }
    // One member holding a record of class `cls` of library `lib`.
    Stream& classOneObject(std::int32_t id, const std::string& cls, const std::string& member,
                           const std::string& memberCls, std::int32_t lib) {
        // The library id appears twice: first for the member's declared class, then for the class
        // being described. The caller appends the value, either an inline record or a reference.
        return u8(5).i32(id).str(cls).i32(1).str(member).u8(4).str(memberCls).i32(lib).i32(lib);
    }
    Stream& end() { return u8(11); }
};

BinaryRecord resolutionRecord() {
    BinaryRecord r("ResolutionModel");
    r.addInt("resolution_width", 900).addInt("resolution_height", 506);
    return r;
}

BinaryRecord mainRecord() {
    // Members are written in the order they are added and the result is compared byte for byte, so
    // the order of these calls is part of the expected file.
    BinaryRecord r("SaveManager");
    r.addInt("coins_white", 5).addInt("coins_blue", 3).addInt("coins_red", 1);
    r.addString("arma1", kWeapon1).addString("arma2", kWeapon2);
    // Null members have to be listed too. Their names belong to the class description, so leaving
    // one out would change the member count and the bytes.
    for (int i = 3; i <= 19; ++i) r.addString("arma" + std::to_string(i), std::nullopt);
    for (const char* name : {"arma_tipo_electric_sword_blue", "arma_tipo_electric_sword_red",
                             "arma_tipo_electric_axe_red", "arma_tipo_electric_axe_green", "arma_tipo_axe_normal",
                             "arma_tipo_hammer_magic", "arma_tipo_sword_dragon", "arma_tipo_samurai_sword"})
        r.addString(name, std::nullopt);
    return r;
}

BinaryRecord keyValueRecord() {
    BinaryRecord r("Shared_listaShared");
    r.addString("stringa01", kPairA).addString("stringa02", kPairB);
    // Numbers below 10 get a padding zero, so 3 gives stringa03 and 10 gives stringa10. With the
    // two set above this makes 32 text fields.
    for (int i = 3; i <= 32; ++i) r.addString((i < 10 ? "stringa0" : "stringa") + std::to_string(i), std::nullopt);
    // The list repeats two texts already held by fields, so the writer emits references to them
    // instead of the texts again.
    r.addStringList("lista", {kPairA, kPairB});
    return r;
}

void expectSameRecord(const BinaryRecord& a, const BinaryRecord& b, const std::string& where = "root") {
    // A failed ASSERT leaves only the current call, and a caller goes on with its next member. The
    // size check has to come before the loop, because b.members is indexed by the size of
    // a.members.
    ASSERT_EQ(a.className, b.className) << where;
    EXPECT_EQ(a.systemClass, b.systemClass) << where;
    ASSERT_EQ(a.members.size(), b.members.size()) << where;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        const BinaryMember& x = a.members[i];
        const BinaryMember& y = b.members[i];
        // The path grows with each level, for example root.inner.name, so a mismatch inside nested
        // records can be located.
        const std::string at = where + "." + x.name;
        ASSERT_EQ(x.name, y.name) << at;
        ASSERT_EQ(x.type, y.type) << at;
        // Just the value field that belongs to the type is compared; whatever a member holds in
        // its other value fields is ignored.
        switch (x.type) {
        case BinaryMemberType::Int32: EXPECT_EQ(x.intValue, y.intValue) << at; break;
        case BinaryMemberType::String: EXPECT_EQ(x.stringValue, y.stringValue) << at; break;
        case BinaryMemberType::StringArray: EXPECT_EQ(x.arrayValue, y.arrayValue) << at; break;
        case BinaryMemberType::Object:
            EXPECT_EQ(x.objectClassName, y.objectClassName) << at;
            EXPECT_EQ(x.objectSystemClass, y.objectSystemClass) << at;
            // Both pointers must be null or both set before they are dereferenced. Two nulls count
            // as equal once the declared class and its system flag match.
            ASSERT_EQ(bool(x.objectValue), bool(y.objectValue)) << at;
            if (x.objectValue) expectSameRecord(*x.objectValue, *y.objectValue, at);
            break;
        }
    }
}

struct FixtureCase {
    const char* file;
    // Holds a function, so the expected record is built anew at each call.
    std::function<BinaryRecord()> record;
};

const FixtureCase kFixtures[] = {
    {"resolution-900x506.bin", resolutionRecord},
    {"main-two-weapons.bin", mainRecord},
    {"kv-two-pairs.bin", keyValueRecord},
};

// Only BinaryFormatError may escape the reader; anything else fails the test.
bool rejects(const Bytes& bytes) {
    try {
        // A normal return counts as accepted, whatever the record holds.
        readBinaryRecord(bytes);
        return false;
    } catch (const BinaryFormatError&) {
        return true;
    }
}

}  // namespace

// ------------------------------------------------------------ reference files

TEST(BinaryFormatFixtures, WriterReproducesReferenceBytes) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        // The whole file is compared, so the header, the library record, the ids and the end
        // record count as much as the values.
        EXPECT_EQ(writeBinaryRecord(c.record(), kLibrary), readFixture(c.file));
    }
}

TEST(BinaryFormatFixtures, ReaderLoadsReferenceValues) {
    for (const FixtureCase& c : kFixtures) {
        SCOPED_TRACE(c.file);
        expectSameRecord(readBinaryRecord(readFixture(c.file)), c.record());
    }
}

TEST(BinaryFormatFixtures, TypedGettersOnReferenceFiles) {
    const BinaryRecord res = readBinaryRecord(readFixture("resolution-900x506.bin"));
    EXPECT_EQ(res.className, "ResolutionModel");
    EXPECT_EQ(res.getInt("resolution_width"), 900);
    EXPECT_EQ(res.getInt("resolution_height"), 506);

    const BinaryRecord main = readBinaryRecord(readFixture("main-two-weapons.bin"));
    EXPECT_EQ(main.getInt("coins_white"), 5);
    EXPECT_EQ(main.getInt("coins_blue"), 3);
    EXPECT_EQ(main.getInt("coins_red"), 1);
    EXPECT_EQ(main.getString("arma2"), kWeapon2);
    EXPECT_EQ(main.getString("arma3"), std::nullopt);
    EXPECT_EQ(main.getString("arma_tipo_samurai_sword"), std::nullopt);

    const BinaryRecord kv = readBinaryRecord(readFixture("kv-two-pairs.bin"));
    EXPECT_EQ(kv.getString("stringa01"), kPairA);
    EXPECT_EQ(kv.getString("stringa32"), std::nullopt);
    EXPECT_EQ(kv.getStringList("lista"), (BinaryStringArray{kPairA, kPairB}));
}

TEST(BinaryFormatFixtures, EveryTruncationIsRejected) {
    for (const FixtureCase& c : kFixtures) {
        const Bytes full = readFixture(c.file);
        // n is the number of bytes kept, from none up to all but the last, so the longest cut
        // lacks just the one-byte end record.
        for (std::size_t n = 0; n < full.size(); ++n)
            EXPECT_TRUE(rejects(Bytes(full.begin(), full.begin() + n))) << c.file << " cut at " << n;
    }
}

// Damaged files either load or fail with BinaryFormatError, nothing else.
TEST(BinaryFormatFixtures, DamagedBytesFailCleanly) {
    for (const FixtureCase& c : kFixtures) {
        const Bytes full = readFixture(c.file);
        for (std::size_t i = 0; i < full.size(); ++i) {
            // Four changes per position: zero, all bits set, the high bit flipped, and plus one,
            // which wraps from ff to 00. The high bit matters in a string length prefix, where it
            // says that another byte follows.
            for (std::uint8_t v : {std::uint8_t(0x00), std::uint8_t(0xff), std::uint8_t(full[i] ^ 0x80),
                                   std::uint8_t(full[i] + 1)}) {
                Bytes damaged = full;
                damaged[i] = v;
                try {
                    // The result is not looked at, because a changed byte may still form a valid
                    // stream, for instance one with a different integer value.
                    readBinaryRecord(damaged);
                } catch (const BinaryFormatError&) {
                }
            }
        }
    }
}

// ------------------------------------------------------------ writer layout

TEST(BinaryFormatWriter, NullRunsInArrays) {
    struct Case {
        std::size_t nulls;
        Bytes expected;  // what follows the array header
    };
    // A single null is 0a. Runs of 2 to 255 are 0d with a one-byte count, and from 256 on they are
    // 0e with a four-byte count, so 300 ends in 2c 01 00 00. The cases 255 and 256 pin the point
    // where the form changes.
    const Case cases[] = {
        {1, {0x0a}},
        {2, {0x0d, 0x02}},
        {255, {0x0d, 0xff}},
        {256, {0x0e, 0x00, 0x01, 0x00, 0x00}},
        {300, {0x0e, 0x2c, 0x01, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nulls);
        BinaryRecord r("R");
        BinaryMember m;
        m.name = "a";
        m.type = BinaryMemberType::StringArray;
        m.arrayValue = BinaryStringArray(c.nulls);
        m.arrayValue->push_back("s");  // a string after the run flushes it
        m.arrayValue->insert(m.arrayValue->end(), c.nulls, std::nullopt);  // and the end flushes a trailing run
        r.members.push_back(m);
        const Bytes out = writeBinaryRecord(r, "L");
        // ... array id 3, length, run, string id 4 "s", run, end
        Stream expected;
        // With n nulls on each side of one string the length is 2n + 1, so 5 for two nulls and 601
        // for 300.
        expected.u8(0x11).i32(3).i32(static_cast<std::int32_t>(2 * c.nulls + 1));
        expected.b.insert(expected.b.end(), c.expected.begin(), c.expected.end());
        expected.u8(6).i32(4).str("s");
        expected.b.insert(expected.b.end(), c.expected.begin(), c.expected.end());
        expected.end();
        // Keeps the subtraction below from pointing before the start of the output when the writer
        // produced too little.
        ASSERT_GE(out.size(), expected.b.size());
        EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(expected.b.size()), out.end()), expected.b);
        expectSameRecord(readBinaryRecord(out), r);
    }
}

TEST(BinaryFormatWriter, NullMembersAreSingleRecordsEvenInRuns) {
    BinaryRecord r("R");
    for (int i = 0; i < 3; ++i) r.addString("s" + std::to_string(i), std::nullopt);
    const Bytes out = writeBinaryRecord(r, "L");
    // In an array these three nulls would be the run 0d 03. As class members they stay three
    // separate 0a bytes, and the reader rejects a run in that place. The final 0b is the end
    // record.
    EXPECT_EQ(Bytes(out.end() - 4, out.end()), (Bytes{0x0a, 0x0a, 0x0a, 0x0b}));
}

TEST(BinaryFormatWriter, EqualStringsAreWrittenOnce) {
    BinaryRecord r("R");
    r.addString("a", "same").addString("b", "same").addString("c", "");
    r.addString("d", "");
    const Bytes out = writeBinaryRecord(r, "L");
    Stream tail;
    // The first "same" takes id 3 and its repeat is a reference, 9 with that id. The empty string
    // is shared the same way under id 4; both repeats follow directly, so they use up no number.
    tail.u8(6).i32(3).str("same").u8(9).i32(3).u8(6).i32(4).str("").u8(9).i32(4).end();
    EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(tail.b.size()), out.end()), tail.b);
}

TEST(BinaryFormatWriter, IdsAreTakenAsTheReferenceSerialiserTakesThem) {
    // Every look-up takes a number, also one that finds a string already
    // written, unless it looks up the string looked up just before.
    struct Case {
        const char* name;
        std::vector<std::string> members;
        std::vector<std::string> list;  // none: no list member
        std::function<void(Stream&)> tail;
    };
    // In the first case x takes 3 and y takes 4; the second x is a reference to 3 but uses up 5,
    // so z gets 6. In the second case the repeat follows directly, so y still gets 4.
    const Case cases[] = {
        {"a repeat further back spends a number", {"x", "y", "x", "z"}, {},
         [](Stream& t) { t.u8(6).i32(3).str("x").u8(6).i32(4).str("y").u8(9).i32(3).u8(6).i32(6).str("z"); }},
        {"a repeat of the string just written spends none", {"x", "x", "y"}, {},
         [](Stream& t) { t.u8(6).i32(3).str("x").u8(9).i32(3).u8(6).i32(4).str("y"); }},
        // Root 1, library 2, p 3, q 4, the list 5, its items 6; the items'
        // references to p and q spend 7 and 8.
        {"list items after references", {"p", "q"}, {"p", "q", "r"},
         [](Stream& t) { t.u8(0x11).i32(6).i32(3).u8(9).i32(3).u8(9).i32(4).u8(6).i32(9).str("r"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BinaryRecord r("R");
        // The names m0, m1 and so on belong to the class description and take no ids; the values
        // do, starting at 3 after the root and the library.
        for (std::size_t i = 0; i < c.members.size(); ++i) r.addString("m" + std::to_string(i), c.members[i]);
        if (!c.list.empty()) r.addStringList("lista", c.list);
        const Bytes out = writeBinaryRecord(r, "L");
        Stream tail;
        c.tail(tail);
        tail.end();
        ASSERT_GE(out.size(), tail.b.size());
        EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(tail.b.size()), out.end()), tail.b);
        expectSameRecord(readBinaryRecord(out), r);
    }
}

TEST(BinaryFormatWriter, KeyValueTextsPastTheThirtySecondTakeTheReferenceIds) {
    // 33 pairs: the 32 text fields take 3..34, the list 35 and its items 36;
    // the 32 references in the items spend 37..68, so the 33rd text is 69.
    BinaryRecord r("Shared_listaShared");
    std::vector<std::string> texts;
    // The texts differ in their key, k1 to k33, so no field repeats an earlier one and each takes
    // an id of its own.
    for (int i = 1; i <= 33; ++i) texts.push_back(R"({"key":"k)" + std::to_string(i) + R"(","value":"v"})");
    for (int i = 1; i <= 32; ++i)
        r.addString((i < 10 ? "stringa0" : "stringa") + std::to_string(i), texts[static_cast<std::size_t>(i - 1)]);
    r.addStringList("lista", texts);
    const Bytes out = writeBinaryRecord(r, kLibrary);
    Stream tail;
    // The 33rd text is not held by a field, so it is the one list item written out in full, right
    // before the end record.
    tail.u8(6).i32(69).str(texts.back()).end();
    ASSERT_GE(out.size(), tail.b.size());
    EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(tail.b.size()), out.end()), tail.b);
    expectSameRecord(readBinaryRecord(out), r);
}

TEST(BinaryFormatWriter, SecondObjectOfAClassReusesItsDescription) {
    auto child = [](std::int32_t v) {
        auto c = std::make_shared<BinaryRecord>("Child");
        c->addInt("v", v);
        return c;
    };
    BinaryRecord r("Parent");
    for (const char* name : {"first", "second"}) {
        BinaryMember m;
        m.name = name;
        m.type = BinaryMemberType::Object;
        m.objectClassName = "Child";
        m.objectValue = child(name[0] == 'f' ? 7 : -8);
        r.members.push_back(m);
    }
    const Bytes out = writeBinaryRecord(r, "L");
    // Root 1, library 2, children 3 and 4 referenced in member order, then
    // written in that order: Child in full, then by its metadata id.
    Stream tail;
    tail.u8(9).i32(3).u8(9).i32(4);
    tail.u8(5).i32(3).str("Child").i32(1).str("v").u8(0).u8(8).i32(2).i32(7);
    // Record type 1 carries its own id, 4, then the id of the object that came with the
    // description, 3, and after that just the value.
    tail.u8(1).i32(4).i32(3).i32(-8);
    tail.end();
    EXPECT_EQ(Bytes(out.end() - static_cast<std::ptrdiff_t>(tail.b.size()), out.end()), tail.b);
    expectSameRecord(readBinaryRecord(out), r);
}

TEST(BinaryFormatWriter, SystemRootNeedsNoLibrary) {
    BinaryRecord r("System.Thing", true);
    r.addInt("x", 1);
    const Bytes out = writeBinaryRecord(r, "unused");
    Stream expected;
    // A system class uses record type 4, which has no library id, so the value 1 follows the type
    // bytes directly. No library record is written either, and the name passed to the writer does
    // not appear in the output.
    expected.header(1).u8(4).i32(1).str("System.Thing").i32(1).str("x").u8(0).u8(8).i32(1).end();
    EXPECT_EQ(out, expected.b);
}

// ------------------------------------------------------------ round trips

TEST(BinaryFormatRoundTrip, ValuesSurviveWriteAndRead) {
    std::string longText(20000, 'q');  // a three-byte length prefix
    auto nested = std::make_shared<BinaryRecord>("Inner");
    nested->addString("name", "in").addInt("n", -1);
    BinaryMember object;
    object.name = "inner";
    object.type = BinaryMemberType::Object;
    object.objectClassName = "Inner";
    object.objectValue = nested;
    // Copied from the filled member, so it keeps the declared class Inner while its value is null.
    // The type and class must survive the round trip without a value.
    BinaryMember nullObject = object;
    nullObject.name = "none";
    nullObject.objectValue = nullptr;
    BinaryMember array;
    array.name = "arr";
    array.type = BinaryMemberType::StringArray;
    // Mixes a single null with a run of two. The text "in" also occurs inside the nested record
    // and in the list below, so strings shared between records are covered as well.
    array.arrayValue = BinaryStringArray{std::nullopt, "in", std::nullopt, std::nullopt, "", "z"};
    BinaryMember nullArray = array;
    nullArray.name = "noArr";
    nullArray.arrayValue = std::nullopt;

    BinaryRecord r("Everything");
    r.addInt("min", INT32_MIN).addInt("max", INT32_MAX).addInt("zero", 0);
    r.addString("empty", "").addString("null", std::nullopt).addString("long", longText);
    // Lengths 127 and 128 lie on either side of the step from a one-byte to a two-byte length
    // prefix.
    r.addString("utf8", "caf\xc3\xa9 \xe2\x82\xac").addString("len127", std::string(127, 'a'));
    r.addString("len128", std::string(128, 'b'));
    r.members.push_back(object);
    r.members.push_back(nullObject);
    r.members.push_back(array);
    r.members.push_back(nullArray);
    r.addStringList("list", {"in", "", "z"});
    r.addStringList("emptyList", {});

    for (const char* library : {kLibrary, "", "Another, Version=9.9.9.9"}) {
        SCOPED_TRACE(library);
        expectSameRecord(readBinaryRecord(writeBinaryRecord(r, library)), r);
    }
}

// ------------------------------------------------------------ what the reader accepts

TEST(BinaryFormatReader, AcceptsOtherIdsLibrariesAndForwardReferences) {
    // Root id 40, library id 900, the string defined after the record that uses it.
    Stream s;
    s.header(40).library(900, "Somebody Else's Library");
    // The member names come first, then the type bytes, then the library id. Both members have
    // type 1, string.
    s.u8(5).i32(40).str("Rec").i32(2).str("a").str("b").u8(1).u8(1).i32(900);
    // Both members refer to id 77 before it is defined, so the reader has to keep the references
    // until it has read further. Sharing a string is allowed, unlike sharing a record or an array.
    s.u8(9).i32(77).u8(9).i32(77);
    s.u8(6).i32(77).str("shared");
    s.end();
    const BinaryRecord r = readBinaryRecord(s.b);
    EXPECT_EQ(r.className, "Rec");
    EXPECT_EQ(r.getString("a"), "shared");
    EXPECT_EQ(r.getString("b"), "shared");
}

TEST(BinaryFormatReader, AcceptsInlineRecordsAndBinaryArrays) {
    Stream s;
    s.header(1).library(2);
    // Type 4 brings extra info, the class name Inner and its library 2, while type 6 has none. The
    // last 2 is the library of Outer itself.
    s.u8(5).i32(1).str("Outer").i32(2).str("inner").str("arr").u8(4).u8(6).str("Inner").i32(2).i32(2);
    s.u8(5).i32(3).str("Inner").i32(1).str("s").u8(1).i32(2).u8(6).i32(4).str("v");  // inline record
    // Record type 7 gives id 5, kind 0 for one dimension, rank 1, length 3 and item type 1 for
    // strings. The reference and the run of two that follow fill the length exactly.
    s.u8(7).i32(5).u8(0).i32(1).i32(3).u8(1);                                        // inline string[3]
    s.u8(9).i32(4).u8(13).u8(2);  // the string by reference, then two nulls
    s.end();
    const BinaryRecord r = readBinaryRecord(s.b);
    const BinaryMember* inner = r.findMember("inner");
    // Stops the test here if the member or its record is absent, since both pointers are
    // dereferenced below.
    ASSERT_TRUE(inner && inner->objectValue);
    EXPECT_EQ(inner->objectClassName, "Inner");
    EXPECT_EQ(inner->objectValue->getString("s"), "v");
    EXPECT_EQ(r.findMember("arr")->arrayValue, (BinaryStringArray{"v", std::nullopt, std::nullopt}));
}

// ------------------------------------------------------------ what the reader rejects

TEST(BinaryFormatReader, RejectsMalformedStreams) {
    // A well-formed root record with v = 5 but no end record. One case stops right there, the
    // other adds the end and a stray byte after it.
    auto intRoot = [](Stream& s) { s.header(1).library(2).classOneInt(1, "R", "v", 2).i32(5); };
    struct Case {
        const char* name;
        std::function<void(Stream&)> build;
    };
    // Some numbers in the table: the prefix ff ff 7f decodes to 2097151, more bytes than follow,
    // and ff ff ff ff 0f to 4294967295, above the 31-bit limit of 2147483647. The prefix that is
    // too long has five bytes with the high bit set and then a sixth. The null run past the array
    // counts 3 where the length is 2.
    const Case cases[] = {
        {"empty", [](Stream&) {}},
        {"not a header", [](Stream& s) { s.u8(1).i32(1).i32(-1).i32(1).i32(0).end(); }},
        {"other version", [](Stream& s) { s.u8(0).i32(1).i32(-1).i32(2).i32(0).end(); }},
        {"no end record", [&](Stream& s) { intRoot(s); }},
        {"bytes after the end", [&](Stream& s) { intRoot(s); s.end().u8(0); }},
        {"method call record", [](Stream& s) { s.header(1).u8(21).end(); }},
        {"primitive at top level", [](Stream& s) { s.header(1).u8(8).u8(8).i32(1).end(); }},
        {"reference at top level", [](Stream& s) { s.header(1).u8(9).i32(1).end(); }},
        {"root missing", [](Stream& s) { s.header(1).end(); }},
        {"root is a string", [](Stream& s) { s.header(1).u8(6).i32(1).str("x").end(); }},
        {"unknown library", [](Stream& s) { s.header(1).classOneInt(1, "R", "v", 2).i32(5).end(); }},
        {"duplicate library", [](Stream& s) { s.header(1).library(2).library(2); }},
        {"duplicate object id",
         [](Stream& s) { s.header(1).library(2).classOneInt(1, "R", "v", 2).i32(5).u8(6).i32(1).str("x").end(); }},
        {"object id 0", [](Stream& s) { s.header(0).library(2).classOneInt(0, "R", "v", 2).i32(5).end(); }},
        {"dangling reference",
         [](Stream& s) { s.header(1).library(2).classOne(1, "R", "s", 1, 2).u8(9).i32(99).end(); }},
        {"string member holding a record",
         [](Stream& s) {
             // Member s is declared as a string, but id 3 turns out to be a record. The mismatch
             // shows only once the reference is resolved.
             s.header(1).library(2).classOne(1, "R", "s", 1, 2).u8(9).i32(3);
             s.classOneInt(3, "C", "v", 2).i32(1).end();
         }},
        {"record member holding a string",
         [](Stream& s) {
             // Here the mismatch is inline: the member is declared as a record of class C and a
             // string follows as its value.
             s.header(1).library(2).classOneObject(1, "R", "o", "C", 2).u8(6).i32(3).str("x").end();
         }},
        {"array member holding a string",
         [](Stream& s) { s.header(1).library(2).classOne(1, "R", "a", 6, 2).u8(6).i32(3).str("x").end(); }},
        {"array item not a string",
         [](Stream& s) {
             // The array suits member a, but its single item refers to id 1, the root record,
             // which is not a string.
             s.header(1).library(2).classOne(1, "R", "a", 6, 2).u8(9).i32(3);
             s.u8(17).i32(3).i32(1).u8(9).i32(1).end();
         }},
        {"unsupported primitive (bool)",
         [](Stream& s) { s.header(1).library(2).u8(5).i32(1).str("R").i32(1).str("b").u8(0).u8(1).i32(2).u8(1).end(); }},
        {"unsupported member type (object)",
         [](Stream& s) { s.header(1).library(2).classOne(1, "R", "o", 2, 2).u8(10).end(); }},
        {"unsupported member type (primitive array)",
         [](Stream& s) { s.header(1).library(2).u8(5).i32(1).str("R").i32(1).str("p").u8(7).u8(8).i32(2).u8(10).end(); }},
        {"unknown member type",
         [](Stream& s) { s.header(1).library(2).classOne(1, "R", "o", 8, 2).u8(10).end(); }},
        {"member count beyond the stream",
         [](Stream& s) { s.header(1).library(2).u8(5).i32(1).str("R").i32(0x7fffffff).str("a").end(); }},
        {"negative member count", [](Stream& s) { s.header(1).library(2).u8(5).i32(1).str("R").i32(-1).end(); }},
        {"string length beyond the stream", [](Stream& s) { s.header(1).u8(6).i32(1).u8(0xff).u8(0xff).u8(0x7f); }},
        {"string length over 31 bits",
         [](Stream& s) { s.header(1).u8(6).i32(1).u8(0xff).u8(0xff).u8(0xff).u8(0xff).u8(0x0f).end(); }},
        {"string length prefix too long",
         [](Stream& s) { s.header(1).u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0).end(); }},
        {"negative array length", [](Stream& s) { s.header(1).u8(17).i32(3).i32(-1).end(); }},
        {"array of a billion nulls", [](Stream& s) { s.header(1).u8(17).i32(3).i32(1 << 30).u8(14).i32(1 << 30).end(); }},
        {"null run past the array", [](Stream& s) { s.header(1).u8(17).i32(3).i32(2).u8(13).u8(3).end(); }},
        {"null run count zero", [](Stream& s) { s.header(1).u8(17).i32(3).i32(2).u8(14).i32(0).end(); }},
        {"null run in a class member",
         [](Stream& s) { s.header(1).library(2).classOne(1, "R", "s", 1, 2).u8(13).u8(1).end(); }},
        {"multi-dimensional array", [](Stream& s) { s.header(1).u8(7).i32(3).u8(2).i32(2).i32(1).i32(1).u8(1).end(); }},
        {"array of ints", [](Stream& s) { s.header(1).u8(7).i32(3).u8(0).i32(1).i32(1).u8(0).u8(8).end(); }},
        {"class metadata unknown", [](Stream& s) { s.header(1).u8(1).i32(1).i32(5).end(); }},
        {"record referenced twice",
         [](Stream& s) {
             // Both members have type 4, so the class name C and library 2 come twice, followed by
             // the library id of R. Both values then refer to record 3.
             s.header(1).library(2).u8(5).i32(1).str("R").i32(2).str("a").str("b").u8(4).u8(4);
             s.str("C").i32(2).str("C").i32(2).i32(2).u8(9).i32(3).u8(9).i32(3);
             s.classOneInt(3, "C", "v", 2).i32(1).end();
         }},
        {"array referenced twice",
         [](Stream& s) {
             // Type 6 needs no extra info. The shared array has length 0 and the rest is well
             // formed, so the second reference is what makes the stream invalid.
             s.header(1).library(2).u8(5).i32(1).str("R").i32(2).str("a").str("b").u8(6).u8(6).i32(2);
             s.u8(9).i32(3).u8(9).i32(3).u8(17).i32(3).i32(0).end();
         }},
        {"record containing itself",
         [](Stream& s) { s.header(1).library(2).classOneObject(1, "R", "self", "R", 2).u8(9).i32(1).end(); }},
    };
    for (const Case& c : cases) {
        Stream s;
        c.build(s);
        // rejects tells whether a BinaryFormatError was thrown, not why, so the case name is what
        // identifies a failure.
        EXPECT_TRUE(rejects(s.b)) << c.name;
    }
}

TEST(BinaryFormatReader, RejectsDeepNesting) {
    // Inline nesting and reference chains are both bounded.
    for (bool inlineRecords : {true, false}) {
        SCOPED_TRACE(inlineRecords);
        Stream s;
        s.header(1).library(2);
        const int depth = 100;
        for (int i = 1; i <= depth; ++i) {
            // Records 1 to 100 each hold the next one, and the leaf takes id 101. In the reference
            // form each record is complete after its reference, so the records lie flat in the
            // stream and the depth arises only when the ids are linked.
            s.classOneObject(i, "N", "next", "N", 2);
            if (!inlineRecords) s.u8(9).i32(i + 1);
            // Inline: the next record follows in place of the member value.
        }
        s.classOneInt(depth + 1, "Leaf", "v", 2).i32(0).end();
        EXPECT_TRUE(rejects(s.b));
    }
}

TEST(BinaryFormatReader, NeverCreatesAnythingByClassName) {
    // Any class name loads as plain data; callers check it.
    Stream s;
    s.header(1).library(2, "System.Windows.Forms").classOneInt(1, "System.Diagnostics.Process", "v", 2).i32(3).end();
    const BinaryRecord r = readBinaryRecord(s.b);
    // The class name comes back as a plain string; a caller compares it through requireClass.
    EXPECT_EQ(r.className, "System.Diagnostics.Process");
    EXPECT_EQ(r.getInt("v"), 3);
}

// ------------------------------------------------------------ builders and getters

TEST(BinaryRecordAccess, BuildersAppendInOrder) {
    BinaryRecord r("R");
    r.addString("s", "x").addInt("i", 2).addStringList("l", {"a"});
    ASSERT_EQ(r.members.size(), 3u);
    EXPECT_EQ(r.members[0].name, "s");
    EXPECT_EQ(r.members[1].name, "i");
    const BinaryMember& list = r.members[2];
    // addStringList adds a nested record of a system class rather than a string array member. The
    // item count is kept in _size, here 1, and _version starts at 0.
    EXPECT_EQ(list.type, BinaryMemberType::Object);
    EXPECT_EQ(list.objectClassName, engine::kStringListClassName);
    EXPECT_TRUE(list.objectSystemClass);
    ASSERT_TRUE(list.objectValue);
    EXPECT_TRUE(list.objectValue->systemClass);
    EXPECT_EQ(list.objectValue->getInt("_size"), 1);
    EXPECT_EQ(list.objectValue->getInt("_version"), 0);
}

TEST(BinaryRecordAccess, ClassCheckIsExact) {
    const BinaryRecord r = readBinaryRecord(readFixture("resolution-900x506.bin"));
    EXPECT_NO_THROW(r.requireClass("ResolutionModel"));
    // Names that differ only in case or by a trailing space must fail too, so the comparison may
    // neither fold case nor trim.
    for (const char* other : {"SaveManager", "resolutionmodel", "ResolutionModel ", ""}) {
        SCOPED_TRACE(other);
        EXPECT_THROW(r.requireClass(other), BinaryFormatError);
    }
}

TEST(BinaryRecordAccess, GettersRejectMissingOrMistypedMembers) {
    BinaryRecord r("R");
    r.addInt("i", 1).addString("s", "x").addStringList("l", {});
    // A missing name throws. It does not give nullopt, which stands for a member that is present
    // but null.
    EXPECT_THROW(r.getInt("missing"), BinaryFormatError);
    EXPECT_THROW(r.getInt("s"), BinaryFormatError);
    EXPECT_THROW(r.getString("i"), BinaryFormatError);
    EXPECT_THROW(r.getStringList("s"), BinaryFormatError);
    EXPECT_EQ(r.getStringList("l"), BinaryStringArray{});
}

TEST(BinaryRecordAccess, StringListTakesItsSizeFromTheList) {
    // Builds the nested list record by hand so that _size and the items can disagree;
    // addStringList takes just the items and sets the size itself.
    auto listWith = [](std::optional<BinaryStringArray> items, std::int32_t size) {
        auto list = std::make_shared<BinaryRecord>(std::string(engine::kStringListClassName), true);
        BinaryMember m;
        m.name = "_items";
        m.type = BinaryMemberType::StringArray;
        m.arrayValue = std::move(items);
        list->members.push_back(m);
        list->addInt("_size", size).addInt("_version", 4);
        BinaryRecord r("R");
        BinaryMember o;
        o.name = "l";
        o.type = BinaryMemberType::Object;
        o.objectClassName = std::string(engine::kStringListClassName);
        o.objectSystemClass = true;
        o.objectValue = list;
        r.members.push_back(o);
        return r;
    };
    // Spare capacity past the size is not part of the list; null items are kept.
    EXPECT_EQ(listWith(BinaryStringArray{"a", std::nullopt, std::nullopt, std::nullopt}, 2).getStringList("l"),
              (BinaryStringArray{"a", std::nullopt}));
    EXPECT_EQ(listWith(std::nullopt, 0).getStringList("l"), BinaryStringArray{});
    // The size has to lie between 0 and the number of items, and a null array counts as having
    // none. So a size of 2 for one item, -1, and 1 for a null array all throw.
    EXPECT_THROW(listWith(BinaryStringArray{"a"}, 2).getStringList("l"), BinaryFormatError);
    EXPECT_THROW(listWith(BinaryStringArray{"a"}, -1).getStringList("l"), BinaryFormatError);
    EXPECT_THROW(listWith(std::nullopt, 1).getStringList("l"), BinaryFormatError);

    BinaryRecord nullList("R");
    BinaryMember o;
    o.name = "l";
    o.type = BinaryMemberType::Object;
    o.objectClassName = std::string(engine::kStringListClassName);
    o.objectSystemClass = true;
    // objectValue is left unset, so the list itself is null. getStringList then gives nullopt,
    // which differs from the empty list returned for size 0.
    nullList.members.push_back(o);
    EXPECT_EQ(nullList.getStringList("l"), std::nullopt);
    // A null list still records its declared class.
    expectSameRecord(readBinaryRecord(writeBinaryRecord(nullList, "L")), nullList);
}
