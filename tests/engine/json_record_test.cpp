/*
 * Checks the JSON record helpers from both ends: records are built as Json trees or through
 * JsonObjectText and compared as exact text, and texts are parsed and read into typed variables.
 * The JsonObjectText test takes jsonDump of an equal tree as its reference, so a change to the
 * dump format has to be made in both writers. The reading tests lean on one rule: a jsonRead that
 * returns false leaves its target as it was. readJsonRecord is stricter, since one member of the
 * wrong kind there costs the whole record.
 */
#include "engine/json_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using engine::Json;
using engine::jsonDump;
using engine::jsonFind;
using engine::jsonFloat;
using engine::jsonRead;
using engine::parseJsonRecord;

TEST(JsonRecordDump, CompactInDeclarationOrder) {
    Json pair;
    pair["key"] = "a";
    pair["value"] = "1";
    EXPECT_EQ(jsonDump(pair), R"({"key":"a","value":"1"})");

    // Members stay in the order they were set, not sorted.
    Json r;
    r["count_super_colpo_spada"] = -1;
    r["isColpoSpecialeON"] = false;
    r["complete"] = true;
    r["nome"] = "";
    r["price"] = std::vector<std::int32_t>{0, 10, -3};
    Json pos;
    pos["x"] = jsonFloat(1.5f);
    // Has to print as 0.1. The same float widened to double without shortening would print as
    // 0.10000000149011612.
    pos["y"] = jsonFloat(0.1f);
    pos["z"] = jsonFloat(3.0f);
    r["pos"] = pos;
    EXPECT_EQ(jsonDump(r),
              R"({"count_super_colpo_spada":-1,"isColpoSpecialeON":false,"complete":true,"nome":"",)"
              R"("price":[0,10,-3],"pos":{"x":1.5,"y":0.1,"z":3.0}})");
}

TEST(JsonRecordDump, EscapesAndNeverThrows) {
    Json r;
    // The bytes c3 a9 form one valid UTF-8 letter and come out as they are; the quote, backslash,
    // newline and tab get their short escapes.
    r["s"] = "quote\" back\\ nl\n tab\t caf\xc3\xa9";
    EXPECT_EQ(jsonDump(r), "{\"s\":\"quote\\\" back\\\\ nl\\n tab\\t caf\xc3\xa9\"}");
    // Invalid UTF-8 is replaced instead of throwing.
    Json bad;
    // Neither ff nor fe can occur in UTF-8, so each byte becomes a U+FFFD of its own (ef bf bd),
    // two in the result.
    bad["s"] = std::string("\xff\xfe", 2);
    EXPECT_EQ(jsonDump(bad), "{\"s\":\"\xef\xbf\xbd\xef\xbf\xbd\"}");
}

// The member writer prints what the tree prints, byte for byte, for every
// kind of value and every kind of text.
TEST(JsonRecordObjectText, PrintsWhatTheTreePrints) {
    // The text with the zero byte needs its length of 8 given, because a plain literal would end
    // at the zero. The last text stops after the first byte of a two-byte letter, so the broken
    // sequence runs into the end of the string.
    const std::string texts[] = {"",
                                 "plain text 0-9 ~!@#$%^&*()",
                                 "quote\" inside",
                                 "back\\slash",
                                 "nl\n tab\t cr\r bell\x07 esc\x1b",
                                 std::string("nul\0byte", 8),
                                 "del\x7f",
                                 "caf\xc3\xa9 \xe2\x82\xac",
                                 std::string("\xff\xfe bad", 6),
                                 "cut \xc3"};
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        engine::JsonObjectText text;
        Json tree = Json::object();
        text.member("s", t);
        tree["s"] = t;
        // No text in the list equals "s", so this is a second member in the tree and not an
        // overwrite of the first.
        text.member(t, 7);  // keys are texts too
        tree[t] = 7;
        EXPECT_EQ(text.take(), jsonDump(tree));
    }

    engine::JsonObjectText text;
    Json tree = Json::object();
    // INT32_MIN has no positive counterpart in 32 bits, so a writer that negates before printing
    // digits would go wrong on it.
    const std::int32_t numbers[] = {0, -1, 7, 1000000, INT32_MIN, INT32_MAX};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        text.member("n" + std::to_string(i), numbers[i]);
        tree["n" + std::to_string(i)] = numbers[i];
    }
    text.member("yes", true);
    tree["yes"] = true;
    text.member("no", false);
    tree["no"] = false;
    // A literal decays to a pointer, and overload resolution prefers pointer to bool over a
    // conversion to std::string.
    text.member("literal", "a text");  // not taken for a flag
    tree["literal"] = "a text";
    text.member("coins", std::array<std::int32_t, 3>{0, -3, INT32_MAX});
    tree["coins"] = std::vector<std::int32_t>{0, -3, INT32_MAX};
    EXPECT_EQ(text.take(), jsonDump(tree));

    EXPECT_EQ(engine::JsonObjectText().take(), "{}");
}

TEST(JsonRecordParse, OnlyObjectsParse) {
    struct Case {
        const char* text;
        bool parses;
    };
    // Broken text comes first, a trailing comma and trailing words included, then valid JSON whose
    // top level is no object, then objects. White space around an object is accepted.
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"not json", false},
        {"{", false},
        {R"({"a":1,})", false},
        {R"({"a":1} trailing)", false},
        {"[1,2]", false},
        {"5", false},
        {"\"text\"", false},
        {"null", false},
        {"{}", true},
        {R"( {"key":"a","value":"1"} )", true},
    };
    for (const Case& c : cases) EXPECT_EQ(parseJsonRecord(c.text).has_value(), c.parses) << c.text;
}

TEST(JsonRecordParse, KeepsTextOrderAndRoundTrips) {
    // In sorted order price would come before star1Check, so a container that sorts its keys fails
    // here. The text has no spaces because the dump writes none.
    const std::string text =
        R"({"complete":true,"levelNameScene":"Livello 16","poinUserLevel":0,"star1Check":200,"price":[1,2,3]})";
    auto j = parseJsonRecord(text);
    ASSERT_TRUE(j);
    EXPECT_EQ(jsonDump(*j), text);
}

TEST(JsonRecordRead, TypedGettersKeepDefaultsOnMismatch) {
    // The value of "u" is INT32_MAX, the largest that fits. "big" is 2^32 and "neg" is INT32_MIN -
    // 1; cut to 32 bits they would pass for 0 and 2147483647, so both must be refused.
    auto j = parseJsonRecord(R"({"i":-7,"big":4294967296,"u":2147483647,"neg":-2147483649,"f":2.5,)"
                             R"("b":true,"s":"t","arr":[1,-2,3],"mixed":[1,"x"],"fArr":[1.5],"huge":1e300,)"
                             R"("obj":{"x":1}})");
    ASSERT_TRUE(j);

    std::int32_t i = 99;
    EXPECT_TRUE(jsonRead(*j, "i", i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(jsonRead(*j, "u", i));
    EXPECT_EQ(i, 2147483647);
    for (const char* key : {"big", "neg", "f", "b", "s", "arr", "missing"}) {
        std::int32_t keep = 42;
        EXPECT_FALSE(jsonRead(*j, key, keep)) << key;
        EXPECT_EQ(keep, 42) << key;
    }

    float f = -1;
    EXPECT_TRUE(jsonRead(*j, "f", f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(jsonRead(*j, "i", f));  // an integer is a number too
    EXPECT_EQ(f, -7.0f);
    // 1e300 is a valid double but far above the largest float, about 3.4e38, so it is refused and
    // not turned into infinity.
    for (const char* key : {"s", "b", "huge", "missing"}) {
        float keep = 0.25f;
        EXPECT_FALSE(jsonRead(*j, key, keep)) << key;
        EXPECT_EQ(keep, 0.25f) << key;
    }

    bool b = false;
    EXPECT_TRUE(jsonRead(*j, "b", b));
    EXPECT_TRUE(b);
    for (const char* key : {"i", "s", "missing"}) {
        bool keep = false;
        EXPECT_FALSE(jsonRead(*j, key, keep)) << key;
        EXPECT_FALSE(keep) << key;
    }

    std::string s = "default";
    EXPECT_TRUE(jsonRead(*j, "s", s));
    EXPECT_EQ(s, "t");
    for (const char* key : {"i", "obj", "missing"}) {
        std::string keep = "default";
        EXPECT_FALSE(jsonRead(*j, key, keep)) << key;
        EXPECT_EQ(keep, "default") << key;
    }

    std::vector<std::int32_t> arr{0, 0, 0};
    EXPECT_TRUE(jsonRead(*j, "arr", arr));
    EXPECT_EQ(arr, (std::vector<std::int32_t>{1, -2, 3}));
    // One element of the wrong kind refuses the whole array. "mixed" begins with a usable 1, yet
    // keep must still be {9}, so a partial result must not reach the target.
    for (const char* key : {"mixed", "fArr", "i", "missing"}) {
        std::vector<std::int32_t> keep{9};
        EXPECT_FALSE(jsonRead(*j, key, keep)) << key;
        EXPECT_EQ(keep, std::vector<std::int32_t>{9}) << key;
    }

    // Nested objects through jsonFind.
    const Json* obj = jsonFind(*j, "obj");
    ASSERT_TRUE(obj);
    std::int32_t x = 0;
    EXPECT_TRUE(jsonRead(*obj, "x", x));
    EXPECT_EQ(x, 1);
}

TEST(JsonRecordRead, NonObjectsHaveNoMembers) {
    std::int32_t keep = 3;
    // A null, a number, an array and a string answer like an object that lacks the member, so
    // callers need not test the kind first.
    for (const Json& v : {Json(nullptr), Json(5), Json::array({1}), Json("s")}) {
        EXPECT_EQ(jsonFind(v, "a"), nullptr);
        EXPECT_FALSE(jsonRead(v, "a", keep));
    }
    EXPECT_EQ(keep, 3);
}

TEST(JsonRecordFloat, ShortestTextRoundTrips) {
    // The comparison below is exact, so enough digits must be printed to get the same float back,
    // also for thirds, tiny values and ones near the float limit.
    for (float v : {0.0f, -0.5f, 0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, -3.4e38f}) {
        SCOPED_TRACE(v);
        Json r;
        r["v"] = jsonFloat(v);
        auto back = parseJsonRecord(jsonDump(r));
        ASSERT_TRUE(back);
        float out = 0;
        ASSERT_TRUE(jsonRead(*back, "v", out));
        EXPECT_EQ(out, v);
    }
}

namespace {

// The defaults are not zero, so a member missing from the text can be told from one that was read
// as 0.
struct Point {
    std::int32_t x = 7;
    std::int32_t y = 7;
};

struct Tagged {
    std::string name = "unset";
    Point at;
};

// The callback ignores what the reader's calls give back, so the reader itself has to remember a
// mismatch, also one met inside nested, and return null in the end. Absent members are no
// mismatch: {"at":{"y":2}} gives name "unset", x 7 and y 2.
std::shared_ptr<Tagged> readTagged(std::string_view text) {
    return engine::readJsonRecord<Tagged>(text, [](Tagged& t, engine::JsonFieldReader& r) {
        r("name", t.name);
        r.nested("at", [&t](engine::JsonFieldReader& p) {
            p("x", t.at.x);
            p("y", t.at.y);
        });
    });
}

}  // namespace

TEST(JsonRecordReader, RecordsFromTexts) {
    struct Case {
        const char* name;
        const char* text;
        bool readable;
        std::string expectedName;
        std::int32_t x, y;
    };
    const Case cases[] = {
        {"all members", R"({"name":"a","at":{"x":1,"y":2}})", true, "a", 1, 2},
        {"lacking members keep defaults", R"({"at":{"y":2}})", true, "unset", 7, 2},
        {"no nested object", R"({"name":"b"})", true, "b", 7, 7},
        {"unknown members are ignored", R"({"name":"c","z":[1]})", true, "c", 7, 7},
        {"empty", "", false, "", 0, 0},
        {"malformed", R"({"name":)", false, "", 0, 0},
        {"not an object", "[1]", false, "", 0, 0},
        {"a member of the wrong kind", R"({"name":3})", false, "", 0, 0},
        {"a nested member that is no object", R"({"name":"d","at":5})", false, "", 0, 0},
        {"a wrong kind inside the nested object", R"({"at":{"x":"1"}})", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = readTagged(c.text);
        ASSERT_EQ(t != nullptr, c.readable);
        // Rows that are not readable carry filler in their expected values, which is not compared.
        if (!t) continue;
        EXPECT_EQ(t->name, c.expectedName);
        EXPECT_EQ(t->at.x, c.x);
        EXPECT_EQ(t->at.y, c.y);
    }
}
