// The built platformer, headless over the labyrinth of keys and locks with
// its level timeline: what the hero meets on the way really happens. During
// the camera shot the plate's crate started, the lock has taken its wall (so
// both key pieces were picked up) and the security camera shows no guard
// left with its lamp on; at the end every enemy of the way is down, only
// the areas near the portal are on, the hero has run under every crusher
// alive, and the last hall's door, risen out of the hall, is switched off
// while the hero's own shape, still in the hall, stays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

TEST(LabyrinthRun, TheHeroOpensTheLockClearsTheGuardsAndDownsEveryEnemyOnTheWay) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 15 labirint");

    // Frame 4343: the portcullis is rising in its shot.
    const auto shot = play(4343,
                                   {"Player:CharacterMove.disableInput", "Muro_chiave:SceneObject.activeSelf",
                                    "Telecamera_verde:SceneObject.activeSelf", "Cifra_sicurezza_0:SceneObject.position",
                                    "Saracinesca:SceneObject.position"});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->at("errors"), 0) << shot->at("log").dump();
    const auto& q = shot->at("queries");
    EXPECT_EQ(q.at(0).at("value"), true) << "the shot holds the hero's input";
    EXPECT_FALSE(q.at(1).at("ok").get<bool>()) << "the whole key opened the lock and its wall is gone";
    EXPECT_EQ(q.at(2).at("value"), true) << "no guard left: the lamp is on";
    EXPECT_EQ(q.at(3).at("value").at(2).get<double>(), 20) << "the counter shows 0";
    const double gate = q.at(4).at("value").at(1).get<double>();
    EXPECT_GT(gate, 15);
    EXPECT_LT(gate, 45) << "the portcullis is on its way up";

    // The end: every enemy met on the way is gone, the early areas are off.
    const std::vector<std::string> gone = {"Nemici_testa", "Nemico_guardiano", "Guardia_sicurezza_1", "Guardia_sicurezza_2",
                                           "Nemici_contorno", "Spadaccino"};
    std::vector<std::string> queries;
    for (const std::string& name : gone) queries.push_back(name + ":SceneObject.activeSelf");
    queries.push_back("Area_labirinto:SceneObject.activeSelf");
    queries.push_back("Area_labirinto_12:SceneObject.activeSelf");
    queries.push_back("Player:CharacterMove.isPlayerDead");
    queries.push_back("Porta_sala:SceneObject.activeSelf");
    queries.push_back("Corpo_eroe_2d:SceneObject.activeSelf");
    const auto end = play(4810, queries);
    ASSERT_TRUE(end);
    for (std::size_t i = 0; i < gone.size(); ++i)
        EXPECT_FALSE(end->at("queries").at(i).at("ok").get<bool>()) << gone[i] << " is still there";
    EXPECT_EQ(end->at("queries").at(gone.size()).at("value"), false) << "the first area is off";
    EXPECT_EQ(end->at("queries").at(gone.size() + 1).at("value"), true) << "the last area is on";
    EXPECT_EQ(end->at("queries").at(gone.size() + 2).at("value"), false) << "no crusher came down on him";
    EXPECT_EQ(end->at("queries").at(gone.size() + 3).at("value"), false) << "the door left the hall and is off";
    EXPECT_EQ(end->at("queries").at(gone.size() + 4).at("value"), true) << "the hero's shape stayed in the hall";
}
