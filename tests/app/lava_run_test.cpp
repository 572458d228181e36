// The built platformer, headless over the Lava level with its played
// timeline, stopped when the end panel is up: what the hero met on the way is
// gone or open, and three stars show both weapon gifts of the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

TEST(LavaRun, TheHeroBreaksOpensAndBurnsHisWayThroughAndEarnsBothGifts) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Lava");
    // Each is gone by the end: burnt, broken or opened by the hero.
    const std::vector<std::string> gone = {
        "Cassa_spingibile",    // shot into the first lava pit
        "Cassa_2_spingibile",  // shot into the second
        "Muro_chiave_lava",    // opened by the lock once both key halves were taken
        "Nemico_scudo",        // the burning ball fell on him
        "Nemico_scudo_2",      // his shield worn down by the blade, then struck down
    };
    std::vector<std::string> queries;
    for (const std::string& name : gone) queries.push_back(name + ":SceneObject.position");
    queries.push_back("Player:CharacterMove.listaChiaviPrese");
    queries.push_back("CanvasEndLevel/BonusPanel/bonus_arma_1_regalo:Image.sprite");
    queries.push_back("CanvasEndLevel/BonusPanel/bonus_arma_2_regalo:Image.sprite");
    queries.push_back("CanvasEndLevel/BonusPanel/bonus_arma_2_regalo:SceneObject.activeSelf");

    // They all stand at the start, so a misspelt name cannot pass as gone.
    const auto start = play(1, queries);
    ASSERT_TRUE(start);
    for (std::size_t i = 0; i < gone.size(); ++i) EXPECT_TRUE(start->at("queries").at(i).at("ok").get<bool>()) << gone[i];

    const auto r = play(4580, queries);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    const auto& q = r->at("queries");
    for (std::size_t i = 0; i < gone.size(); ++i) EXPECT_FALSE(q.at(i).at("ok").get<bool>()) << gone[i] << " is still there";
    std::size_t i = gone.size();
    EXPECT_EQ(q.at(i++).at("value"), nlohmann::json::array({"semi_key_1", "semi_key_2"}));
    EXPECT_EQ(q.at(i++).at("value"), "regalo_samurai_sword");
    EXPECT_EQ(q.at(i++).at("value"), "regalo_rifle_laser");
    EXPECT_EQ(q.at(i++).at("value"), true) << "the firearm gift comes with three stars";
}
