// The built platformer, headless, played as a person would from a first
// launch: the splash, the menu, a level, its end panel's next-level button
// into the next level, the weapon shop, a bought weapon used in a level; then
// the game closed and opened again on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

#include "GameRun.h"
#include "TempFolder.h"

namespace {

// A run of the whole game from its first scene, fed by `timeline`.
std::optional<nlohmann::json> journeyRun(const TempFolder& dir, const std::string& name, const std::string& timeline,
                                         int frames, const std::vector<std::string>& queries) {
    return gamerun::run(gamerun::args("", dir / "data", frames, dir.write(name + ".txt", timeline), queries),
                        dir / (name + ".json"));
}

const nlohmann::json& journeyValue(const nlohmann::json& run, std::size_t i) {
    return run.at("queries").at(i).at("value");
}

void journeyClean(const nlohmann::json& run) {
    EXPECT_EQ(run.at("errors"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("warnings"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("inputEventsPending"), 0) << "every section was played";
}

}  // namespace

TEST(JourneyRun, FirstLevelsThenTheShopThenTheBoughtWeaponInALevelAndAllOfItKeptOverARestart) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    TempFolder dir;
    const std::string shopAndThirdLevel =
        "scene MenuIniziale2\n"
        "1.0 mouse 0 click 190 302 0.05\n"  // Weapons
        "1.5 mouse 0 click 380 237 0.05\n"  // the tile "uzi"
        "2.0 mouse 0 click 535 102 0.05\n"   // Buy: 3 white coins of those the two levels earned
        "2.5 mouse 0 click 665 102 0.05\n"   // Select: into the first firearm slot
        "2.8 mouse 0 click 860 458 0.05\n"  // the shop's close button
        "3.0 mouse 0 click 450 302 0.05\n"  // Levels
        "3.5 mouse 0 click 131 312 0.05\n"  // Chapter 1
        "4.0 mouse 0 click 451 212 0.05\n"  // level 3, open now: Livello_1_first
        "scene Livello_1_first\n"
        "0.2 key 6 press 0.1\n"             // the gun in hand
        "0.5 key right down\n"
        "1.0 key space press 0.1\n"
        "2.7 key right up\n"
        "3.0 key s press 0.1\n"             // at the walker
        "3.4 key s press 0.1\n"
        "3.8 key s press 0.1\n"
        "4.2 key s press 0.1\n"
        "4.6 key s press 0.1\n";
    const std::string played = std::string(gamerun::kMenuToFirstLevel) +
                               gamerun::section("Livello 16", gamerun::kEndPanelNextX) +
                               gamerun::section("Livello 3", gamerun::kEndPanelMenuX) + shopAndThirdLevel;
    const auto first = journeyRun(dir, "first", played, 12400,
                                  {"Canvas/FireBarBack/btn_change_fire:Image.sprite", "Nemico_camminatore:Transform.position"});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->at("scenesLoaded"),
              nlohmann::json::parse(R"(["Splash", "MenuIniziale2", "Livello 16", "Livello 3", "MenuIniziale2", "Livello_1_first"])"));
    EXPECT_EQ(journeyValue(*first, 0), "AMMO SPRITE/uzi_sprite") << "the bought weapon is in hand";
    EXPECT_FALSE(first->at("queries").at(1).at("ok")) << "and its shots killed the walker";
    journeyClean(*first);

    // Closed and opened again: the wallet less the price, the two levels
    // played with their stars, the third open and the fourth still shut.
    const auto menu = journeyRun(dir, "menu",
                                 "4.0 mouse 0 click 190 302 0.05\n"   // Weapons
                                 "4.3 mouse 0 click 860 458 0.05\n"   // close the shop
                                 "4.5 mouse 0 click 450 302 0.05\n"   // Levels
                                 "5.0 mouse 0 click 131 312 0.05\n",  // Chapter 1
                                 300,
                                 {"Canvas/PanelArmi/TextWhiteCoinsMy:Text.text", "Canvas/PanelArmi/TextBlueCoinsMy:Text.text",
                                  "Canvas/PanelArmi/TextRedCoinsMy:Text.text", "Canvas/PanelLevelSelect/3:Image.raycastTarget",
                                  "Canvas/PanelLevelSelect/4:Image.raycastTarget", "Canvas/PanelLevelSelect/STAR_1_1:Image.sprite",
                                  "Canvas/PanelLevelSelect/STAR_3_1:Image.sprite"});
    ASSERT_TRUE(menu);
    EXPECT_EQ(journeyValue(*menu, 0), "2");
    EXPECT_EQ(journeyValue(*menu, 1), "2");
    EXPECT_EQ(journeyValue(*menu, 2), "39");
    EXPECT_EQ(journeyValue(*menu, 3), true);
    EXPECT_EQ(journeyValue(*menu, 4), false);
    EXPECT_NE(journeyValue(*menu, 5), journeyValue(*menu, 6)) << "a star for Livello 16, none for the unplayed third";
    journeyClean(*menu);

    const auto again = journeyRun(dir, "again",
                                  "4.0 mouse 0 click 450 302 0.05\n"
                                  "4.5 mouse 0 click 131 312 0.05\n"
                                  "5.0 mouse 0 click 451 212 0.05\n"
                                  "scene Livello_1_first\n"
                                  "0.2 key 6 press 0.1\n",
                                  700, {"Canvas/FireBarBack/btn_change_fire:Image.sprite"});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->at("activeScene"), "Livello_1_first");
    EXPECT_EQ(journeyValue(*again, 0), "AMMO SPRITE/uzi_sprite") << "still equipped after the restart";
    journeyClean(*again);
}
