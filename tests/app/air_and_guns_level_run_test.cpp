// The built platformer, headless over "Livello 13" with its played timeline:
// at chosen moments the hero rides what the level puts in his way (the
// platform over the pit, the lift up the cliff, the drum's launch), he hops
// again and again under the parachute over the gorge, and by the portal the
// gun and the turret he shot, the zones he crossed and the flock he scattered
// are gone, the slow-motion bank is spent and he walks normally again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

// A position query's x and y.
std::pair<double, double> airGunsXY(const nlohmann::json& q) {
    return {q.at("value").at(0).get<double>(), q.at("value").at(1).get<double>()};
}

}  // namespace

TEST(AirAndGunsLevelRun, TheHeroRidesAndCrossesWhatTheLevelPutsInHisWay) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 13");

    {
        SCOPED_TRACE("over the pit, standing on the moving platform");
        const auto r =
            play(980, {"Player:SceneObject.position", "Piattaforma_orizzontale:SceneObject.position"});
        ASSERT_TRUE(r);
        const auto [hx, hy] = airGunsXY(r->at("queries").at(0));
        const auto [px, py] = airGunsXY(r->at("queries").at(1));
        EXPECT_GT(hx, 110);
        EXPECT_LT(hx, 150);
        EXPECT_NEAR(hx, px, 1.5);
        EXPECT_NEAR(hy - py, 1.3, 0.1);
    }
    {
        SCOPED_TRACE("carried up the cliff by the lift");
        const auto r =
            play(1500, {"Player:SceneObject.position", "Piattaforma_verticale:SceneObject.position"});
        ASSERT_TRUE(r);
        const auto [hx, hy] = airGunsXY(r->at("queries").at(0));
        const auto [px, py] = airGunsXY(r->at("queries").at(1));
        EXPECT_NEAR(hx, px, 1.5);
        EXPECT_GT(py, 3);
        EXPECT_NEAR(hy - py, 1.3, 0.1);
    }
    {
        SCOPED_TRACE("over the gorge, hopping again and again under the parachute");
        const auto hop = play(1800, {"Player/paracadute:SceneObject.activeSelf",
                                                 "Player/paracadute_fiamma:SceneObject.activeSelf"});
        ASSERT_TRUE(hop);
        EXPECT_EQ(hop->at("queries").at(0).at("value"), true) << "the parachute is shown";
        EXPECT_EQ(hop->at("queries").at(1).at("value"), true) << "the flame of a hop in the air";
        const auto high = play(1960, {"Player:CharacterMove.isParacadute", "Player:SceneObject.position"});
        ASSERT_TRUE(high);
        EXPECT_EQ(high->at("queries").at(0).at("value"), true);
        // One jump off the cliff tops out near 34: only the hops carry him this high.
        EXPECT_GT(airGunsXY(high->at("queries").at(1)).second, 45);
    }
    {
        SCOPED_TRACE("thrown by the drum, then a ball in the gravity zone");
        const auto launched = play(2140, {"Player:SceneObject.position"});
        ASSERT_TRUE(launched);
        EXPECT_GT(airGunsXY(launched->at("queries").at(0)).second, 8);
        const auto ball = play(2155, {"Player:CharacterMove.gioco_palla_UpDown"});
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->at("queries").at(0).at("value"), true);
    }
    {
        SCOPED_TRACE("past the turret");
        const std::vector<std::string> gone = {"Cannone_bersaglio", "Zona_paracadute", "Zona_ripristino_paracadute",
                                               "Zona_gravita", "Zona_gravita_ripristino", "Stormo_uccelli",
                                               "Torretta_bersaglio"};
        std::vector<std::string> queries = {"Canvas/SlowMotion:Text.text", "Player:CharacterMove.isParacadute",
                                            "Player:CharacterMove.gioco_palla_UpDown"};
        for (const std::string& name : gone) queries.push_back(name + ":SceneObject.activeSelf");
        const auto r = play(2750, queries);
        ASSERT_TRUE(r);
        const nlohmann::json& q = r->at("queries");
        EXPECT_EQ(q.at(0).at("value"), "0") << "the slow-motion bank is spent";
        EXPECT_EQ(q.at(1).at("value"), false) << "the parachute is closed";
        EXPECT_EQ(q.at(2).at("value"), false) << "the ball game is over";
        for (std::size_t i = 0; i < gone.size(); ++i)
            EXPECT_FALSE(q.at(3 + i).at("ok").get<bool>()) << gone[i] << " is still in the level";
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    }
    {
        SCOPED_TRACE("carried up the shaft by the elevator, then off onto the cliff at its top");
        const auto r = play(3050, {"Player:SceneObject.position", "Ascensore_ufficiale:SceneObject.position"});
        ASSERT_TRUE(r);
        const auto [hx, hy] = airGunsXY(r->at("queries").at(0));
        const auto [px, py] = airGunsXY(r->at("queries").at(1));
        EXPECT_NEAR(hx, px, 2);
        EXPECT_GT(py, 5) << "well above the ground, out of the shaft";
        EXPECT_NEAR(hy - py, 1.3, 0.1);
        const auto top = play(3350, {"Player:SceneObject.position"});
        ASSERT_TRUE(top);
        const auto [tx, ty] = airGunsXY(top->at("queries").at(0));
        EXPECT_GT(tx, 446);
        EXPECT_NEAR(ty, 19, 0.1) << "on the cliff, 18 high";
    }
}
