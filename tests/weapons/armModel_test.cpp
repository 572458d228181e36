/*
 * Pins down the JSON text of a weapon record in both directions: what SaveToString writes and what
 * loadFromString accepts, refuses or fills in. Expected texts are spelled out in full, so a change
 * of member name, order, default value or number format makes a comparison fail. The catalogue's
 * Magnum is compared with such a text first, then hand-filled records are written and read back,
 * and broken and partial texts come last. A refused text shows as an empty pointer, without an
 * exception or a log entry.
 */
#include "weapons/armModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log.h"
#include "weapons/armList.h"

namespace {

// Weapon 1 (the Magnum) as the new-game catalogue builds it.
const std::string magnumText =
    R"({"count_super_colpo_spada":-1,"laser_time":-1,"isColpoSpecialeON":false,"powerBullet_magic":0,)"
    R"("xBulletReloaded":0,"bullet_current_visualizzation":0,"bullet_price":[0,0,0],)"
    R"("video_corrispettivi_colpi":0,"minChapter":0,"isComprata":true,"selected_arm":-1,)"
    R"("nome_arma_menu":"Magnum","bulletReloaded":-1,"name1":1,"maxCountFire":-1,"power_bullet":20,)"
    R"("power_shield":1000,"video_monete_corrispettive":0,"video_current_visualizzazioni":0,)"
    R"("spriteName":"gun_sprite","name_sound_super_2":"","name_sound_super":"","name_sound_sword_super":"",)"
    R"("name_sound":"pistol1__quobenst","name_sound2":"","name_sound3":"",)"
    R"("name_sound_explosion":"104398__plimoraz__flak-exp","name_sound_explosion2":"","price":[0,0,0]})";

// The catalogue is one object shared by the whole process, so it is emptied before building, to
// start from known rows, and again afterwards, to leave nothing for later tests. The shared
// pointer taken in between keeps the Magnum alive once the list has dropped it.
std::shared_ptr<armModel> builtMagnum() {
    armList* list = armList::getInstance();
    list->listArms.clear();
    list->inizializzaLista();
    auto magnum = list->getArmsFromList(1);
    list->listArms.clear();
    return magnum;
}

}  // namespace

TEST(armModelText, MagnumIsWrittenByteForByte) {
    auto magnum = builtMagnum();
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_TRUE(magnum);
    EXPECT_EQ(magnum->SaveToString(), magnumText);
}

TEST(armModelText, MagnumReadsBackEqual) {
    auto magnum = builtMagnum();
    ASSERT_TRUE(magnum);
    auto read = armModel::loadFromString(magnumText);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *magnum);
    // Writing the read record again checks it against the text directly, so the result does not
    // rest on the equality operator alone.
    EXPECT_EQ(read->SaveToString(), magnumText);
}

// Unset numbers are not uniform: count_super_colpo_spada, laser_time, selected_arm, bulletReloaded
// and maxCountFire start at -1, the other numbers at 0.
TEST(armModelText, DefaultRecord) {
    const armModel m;
    EXPECT_EQ(m.SaveToString(),
              R"({"count_super_colpo_spada":-1,"laser_time":-1,"isColpoSpecialeON":false,"powerBullet_magic":0,)"
              R"("xBulletReloaded":0,"bullet_current_visualizzation":0,"bullet_price":[0,0,0],)"
              R"("video_corrispettivi_colpi":0,"minChapter":0,"isComprata":false,"selected_arm":-1,)"
              R"("nome_arma_menu":"","bulletReloaded":-1,"name1":0,"maxCountFire":-1,"power_bullet":0,)"
              R"("power_shield":0,"video_monete_corrispettive":0,"video_current_visualizzazioni":0,)"
              R"("spriteName":"","name_sound_super_2":"","name_sound_super":"","name_sound_sword_super":"",)"
              R"("name_sound":"","name_sound2":"","name_sound3":"","name_sound_explosion":"",)"
              R"("name_sound_explosion2":"","price":[0,0,0]})");
}

TEST(armModelText, MemberOrderIsDeclarationOrderWhateverTheSettingOrder) {
    armModel m;
    // The fields are set in the reverse of their written order, so text that followed the order of
    // assignment would begin with price.
    m.price = {7, 8, 9};
    m.name_sound_explosion2 = "late";
    m.name1 = 5;
    m.count_super_colpo_spada = 2;
    const std::string text = m.SaveToString();
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means the text begins with this prefix.
    EXPECT_EQ(text.rfind(R"({"count_super_colpo_spada":2,"laser_time":-1,)", 0), 0u) << text;
    const std::string tail = R"("name_sound_explosion2":"late","price":[7,8,9]})";
    // The sizes are unsigned: with a text shorter than the tail, the subtraction below would wrap
    // round to a huge offset.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The slot constants are not members.
    EXPECT_EQ(text.find("selected_arm1Fire"), std::string::npos);
    EXPECT_EQ(text.find("selected_notSelected"), std::string::npos);
}

TEST(armModelText, EveryFieldSurvivesAWriteAndRead) {
    armModel m;
    m.count_super_colpo_spada = -1;
    m.laser_time = -1;
    m.isColpoSpecialeON = true;
    m.powerBullet_magic = -7;
    m.xBulletReloaded = 270;
    m.bullet_current_visualizzation = 3;
    // 2147483647 is the largest 32-bit int, and -1 shows that a coin amount may be negative.
    m.bullet_price = {125, -1, 2147483647};
    m.video_corrispettivi_colpi = 250;
    m.minChapter = 3;
    m.isComprata = true;
    m.selected_arm = -1;
    // Covers what a JSON writer has to escape (quote, backslash, newline) and a two-byte UTF-8
    // letter that must come back unchanged.
    m.nome_arma_menu = "quote\" back\\ nl\n caf\xc3\xa9";
    m.bulletReloaded = -1;
    m.name1 = 448;
    m.maxCountFire = -1;
    // The smallest 32-bit int is written as a subtraction because 2147483648 does not fit an int,
    // so negating that literal would not give an int expression.
    m.power_bullet = -2147483647 - 1;
    m.power_shield = 1000;
    m.video_monete_corrispettive = 1000;
    m.video_current_visualizzazioni = 9;
    m.spriteName = "electric_sword_blue_sprite";
    m.name_sound_super_2 = "s2";
    m.name_sound_super = "s";
    m.name_sound_sword_super = "sw";
    m.name_sound = "n";
    // name_sound2 left unset
    m.name_sound3 = "n3";
    m.name_sound_explosion = "e";
    m.name_sound_explosion2 = "e2";
    m.price = {-1, 0, 900};

    auto read = armModel::loadFromString(m.SaveToString());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, m);
    EXPECT_EQ(read->name_sound2, "");
    EXPECT_EQ(read->bullet_price, (armModel::Coins{125, -1, 2147483647}));
    EXPECT_EQ(read->price, (armModel::Coins{-1, 0, 900}));
}

TEST(armModelText, UnreadableTextsGiveNoRecordQuietly) {
    engine::Log::clear();
    engine::Log::setEcho(false);
    // The first group is broken JSON or a valid value that is not an object. In the later ones a
    // single member has the wrong type, range or length, and that is enough to refuse the whole
    // record. 4294967296 is 2^32, which would turn into 0 if it were cut down to 32 bits.
    const char* texts[] = {
        "",
        "not json",
        "{",
        R"({"name1":1,})",
        "[1,2,3]",
        "\"text\"",
        "null",
        "42",
        // Members of the wrong kind.
        R"({"name1":"one"})",
        R"({"name1":1.5})",
        R"({"name1":4294967296})",
        R"({"isComprata":1})",
        R"({"nome_arma_menu":3})",
        R"({"price":"0,0,0"})",
        // Coin arrays are always white, blue, red.
        R"({"price":[1,2]})",
        R"({"price":[1,2,3,4]})",
        R"({"bullet_price":[]})",
        R"({"bullet_price":[1,"2",3]})",
    };
    for (const char* t : texts) {
        std::shared_ptr<armModel> r;
        EXPECT_NO_THROW(r = armModel::loadFromString(t)) << t;
        EXPECT_FALSE(r) << t;
    }
    EXPECT_TRUE(engine::Log::entries().empty());
    // A default-constructed view is the missing text.
    EXPECT_FALSE(armModel::loadFromString(std::string_view()));
}

TEST(armModelText, LackingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Three cases in one text: a nested unknown member is skipped, a null name_sound counts as
    // lacking and stays empty, and the members present are taken over.
    auto r = armModel::loadFromString(R"({"name1":14,"extra":{"a":[1]},"price":[0,0,30],"name_sound":null})");
    ASSERT_TRUE(r);
    armModel expected;
    expected.name1 = 14;
    expected.price = {0, 0, 30};
    EXPECT_EQ(*r, expected);

    // An empty object is a valid record made up of defaults, unlike the empty text, which gives no
    // record.
    auto empty = armModel::loadFromString("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, armModel());
}
