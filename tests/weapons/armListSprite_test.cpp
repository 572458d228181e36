/*
 * Checks that a weapon's id leads to the right button picture and ammunition icon, against two
 * tables of ids and resource paths. The suite writes small sprite files for those paths into a
 * temporary folder, points the engine's content at it, and only then asks for the armListSprite
 * instance, whose lists the tests read. One button picture is deliberately not written, so a
 * missing picture can be told from a missing entry. The last test takes the other route, where an
 * armModel finds a picture by its own sprite name.
 */
#include "weapons/armListSprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "weapons/armModel.h"

#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// An id and the path its picture must come from. The position in the array counts too, since the
// tests compare index by index.
struct Entry {
    int id;
    const char* path;
};

// In list order.
const Entry buttons[] = {
    {1, "AMMO SPRITE/gun_sprite"},
    {4, "AMMO SPRITE/sprite2gun"},
    {2, "AMMO SPRITE/mitra_button"},
    {3, "AMMO SPRITE/laser_one"},
    {11, "AMMO SPRITE/fucile_normale_sprite"},
    {448, "AMMO SPRITE/sword_one"},
    {13, "AMMO SPRITE/uzi_sprite"},
    {14, "AMMO SPRITE/pistol_laser_sprite"},
    {15, "AMMO SPRITE/machine_gun_laser_sprite"},
    {16, "AMMO SPRITE/pistol_dark_sprite"},
    {17, "AMMO SPRITE/pistol_explosion_laser_sprite"},
    {12, "AMMO SPRITE/launcher_granade_sprite"},
    {18, "AMMO SPRITE/machine_gun_laser_331_sprite"},
    {19, "AMMO SPRITE/pistol_granade_sprite"},
    {20, "AMMO SPRITE/rifle_demolition_sprite"},
    {21, "AMMO SPRITE/rifle_laser_sprite"},
    {22, "AMMO SPRITE/supre_rifle_sprite"},
    {23, "AMMO SPRITE/bazooka_sprite"},
    {24, "AMMO SPRITE/rifle_double_laser_sprite"},
    {430, "AMMO SPRITE/electric_sword_blue_sprite"},
    {431, "AMMO SPRITE/electric_sword_red_sprite"},
    {432, "AMMO SPRITE/electric_axe_red_sprite"},
    {433, "AMMO SPRITE/electric_axe_green_sprite"},
    {444, "AMMO SPRITE/axe_normal_sprite"},
    {445, "AMMO SPRITE/hammer_magic_sprite"},
    {446, "AMMO SPRITE/sword_dragon_sprite"},
    {447, "AMMO SPRITE/samurai_sword_sprite"},
};

// The ids 1, 430 to 433 and 444 to 448 have a button but no row here: 27 buttons against 17 icons.
// Look-ups of 1, 430 and 448 therefore have to end at the fallback.
const Entry bullets[] = {
    {4, "AMMO BULLET SPRITE/bullet_double_pistol"},
    {2, "AMMO BULLET SPRITE/bullet_machine_gun_1"},
    {3, "AMMO BULLET SPRITE/bullet_laser_one"},
    {11, "AMMO BULLET SPRITE/bullet_fucile"},
    {13, "AMMO BULLET SPRITE/uzi"},
    {14, "AMMO BULLET SPRITE/pistol laser"},
    {15, "AMMO BULLET SPRITE/mahcine gun laser"},
    {16, "AMMO BULLET SPRITE/pistol dark"},
    {17, "AMMO SPRITE/pistol explosion"},
    {12, "AMMO BULLET SPRITE/pistol red laser"},
    {18, "AMMO BULLET SPRITE/machine gun 331"},
    {19, "AMMO BULLET SPRITE/pistol granade"},
    {20, "AMMO BULLET SPRITE/rifle demolition"},
    {21, "AMMO BULLET SPRITE/rifle laser"},
    {22, "AMMO BULLET SPRITE/super rifle laser"},
    {23, "AMMO BULLET SPRITE/bazooka"},
    {24, "AMMO BULLET SPRITE/rifle double laser"},
};

// Shares its file name with the icon of id 4 but sits in another folder, so comparing full paths
// shows whether the fallback or that entry answered.
const char* const bulletFallback = "AMMO SPRITE/bullet_double_pistol";
// Left out of the content: its entry exists with no picture.
const char* const absent = "AMMO SPRITE/supre_rifle_sprite";

void writeSprite(const fs::path& resources, const std::string& path) {
    const fs::path file = resources / (path + ".json");
    // The sprite path contains a folder, and an ofstream does not create missing folders, so
    // without this step no file would be written.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"({"type": "sprite", "file": "x.png", "width": 4, "height": 4})";
}

// One content folder and one load for the whole suite: the tables are
// filled once per process.
class WeaponPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::setEcho(false);
        dir.emplace();
        const fs::path resources = dir->path() / "resources";
        for (const Entry& e : buttons)
            if (std::string(e.path) != absent) writeSprite(resources, e.path);
        for (const Entry& e : bullets) writeSprite(resources, e.path);
        writeSprite(resources, bulletFallback);
        // A second gun_sprite at the root of the resources, used by the armModel test, where the
        // name is given without a folder.
        writeSprite(resources, "gun_sprite");
        engine::Content::setDirectory(dir->path());
        game = new engine::Game();
        // Has to come after the files, the content directory and the Game are in place: the lists
        // are filled once per process, so pictures missing at that moment would stay missing for
        // the whole suite.
        pictures = armListSprite::getInstance();
    }
    static void TearDownTestSuite() {
        // Taken down in reverse: the Game goes first, then the content directory is unset, and the
        // folder is removed last, when the engine no longer points at it.
        delete game;
        game = nullptr;
        engine::Content::setDirectory({});
        dir.reset();
    }
    static std::string pathOf(const std::shared_ptr<engine::Sprite>& s) { return s ? s->path : "(none)"; }

    inline static std::optional<TempFolder> dir;
    inline static engine::Game* game = nullptr;
    inline static armListSprite* pictures = nullptr;
};

}  // namespace

TEST_F(WeaponPictures, ButtonPicturesInListOrder) {
    // Asserted, not just expected, because the loop indexes the list by the table's size and would
    // read past the end of a shorter one.
    ASSERT_EQ(pictures->listaButtonSprite.size(), std::size(buttons));
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto& e = pictures->listaButtonSprite[i];
        EXPECT_EQ(e.nome, buttons[i].id) << i;
        if (std::string(buttons[i].path) == absent)
            EXPECT_FALSE(e.sprite_Corrispettivo) << i;
        else
            EXPECT_EQ(pathOf(e.sprite_Corrispettivo), buttons[i].path) << i;
    }
}

TEST_F(WeaponPictures, AmmunitionIconsInListOrder) {
    ASSERT_EQ(pictures->listaBulletSpriteMenu.size(), std::size(bullets));
    for (std::size_t i = 0; i < std::size(bullets); ++i) {
        const auto& e = pictures->listaBulletSpriteMenu[i];
        EXPECT_EQ(e.nome, bullets[i].id) << i;
        EXPECT_EQ(pathOf(e.sprite_Corrispettivo), bullets[i].path) << i;
    }
}

TEST_F(WeaponPictures, LookUpsAndFallbacks) {
    EXPECT_EQ(pathOf(pictures->getSpriteByNameInt(13)), "AMMO SPRITE/uzi_sprite");
    EXPECT_EQ(pathOf(pictures->getSpriteBulletByNameInt(13)), "AMMO BULLET SPRITE/uzi");
    EXPECT_EQ(pathOf(pictures->getSpriteBulletByNameInt(15)), "AMMO BULLET SPRITE/mahcine gun laser");
    EXPECT_EQ(pathOf(pictures->getSpriteBulletByNameInt(17)), "AMMO SPRITE/pistol explosion");

    // No entry with the id: the fallback picture.
    EXPECT_EQ(pathOf(pictures->getSpriteByNameInt(999)), "AMMO SPRITE/gun_sprite");
    // Id 1 is in the button list, yet the two lists are searched separately, so its ammunition
    // look-up still falls back.
    EXPECT_EQ(pathOf(pictures->getSpriteBulletByNameInt(1)), bulletFallback);
    EXPECT_EQ(pathOf(pictures->getSpriteBulletByNameInt(448)), bulletFallback);
    EXPECT_EQ(pathOf(pictures->getSpriteBulletByNameInt(430)), bulletFallback);

    // An entry whose picture is absent answers with nothing, not the fallback.
    EXPECT_FALSE(pictures->getSpriteByNameInt(22));
}

TEST_F(WeaponPictures, LoadedOnce) {
    // Kept to compare shared pointers at the end: equality there means the very same Sprite
    // object, which a reload under the same path would not give.
    const auto uzi = pictures->getSpriteByNameInt(13);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(armListSprite::getInstance(), pictures);
    EXPECT_EQ(pictures->listaButtonSprite.size(), 27u);
    EXPECT_EQ(pictures->listaBulletSpriteMenu.size(), 17u);
    EXPECT_EQ(pictures->getSpriteByNameInt(13), uzi);
}

TEST_F(WeaponPictures, RecordPictureByItsSpriteName) {
    armModel m;
    m.spriteName = "gun_sprite";
    EXPECT_EQ(pathOf(m.getSprite()), "gun_sprite");
    m.spriteName = "AMMO SPRITE/uzi_sprite";
    EXPECT_EQ(pathOf(m.getSprite()), "AMMO SPRITE/uzi_sprite");
    // No file of this name was written, and here the answer is an empty pointer, unlike the id
    // look-ups with their fallback pictures.
    m.spriteName = "missile_sprite";
    EXPECT_FALSE(m.getSprite());
    m.spriteName = "";
    EXPECT_FALSE(m.getSprite());
}
