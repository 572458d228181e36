// The built platformer, headless over the two runner levels with their
// played timelines: the hero runs on his own to the portal, and on the way
// the shots, jumps and head strikes of the timeline really meet what stands
// in the way, without a single hit taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

namespace {

struct RunnerRunCase {
    const char* scene;
    int frames;                       // of 0.02 s: past the portal
    std::vector<std::string> gone;    // shot, broken with the head, scattered, used
    std::vector<std::string> broken;  // wooden blocks broken by shots
    std::vector<std::string> dodged;  // deadly blocks, gone at the hero's touch
};

}  // namespace

TEST(RunnerLevelsRun, TheTimelineShootsJumpsAndStrikesWhatStandsInTheWayWithoutAHit) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const RunnerRunCase cases[] = {
        {"Livello 4 - Runner", 4550,
         {"Nemico_blocco", "Nemico_blocco_2", "Nemico_blocco_3", "Nemico_blocco_4", "Nemico_blocco_5", "Blocco_testa",
          "Blocco_testa_2", "Stormo_uccelli", "Stormo_uccelli_2", "Stormo_uccelli_3"},
         {"Blocco_legno", "Blocco_legno_2", "Blocco_legno_3", "Blocco_legno_4", "Blocco_legno_5", "Blocco_legno_6",
          "Blocco_legno_7"},
         {"Blocco_mortale", "Blocco_mortale_2", "Blocco_mortale_3", "Blocco_mortale_4"}},
        {"Runner Quadro 2", 4560,
         {"Nemico_blocco", "Nemico_blocco_2", "Nemico_blocco_3", "Nemico_blocco_4", "Nemico_blocco_5",
          "Nemico_blocco_6", "Nemico_blocco_7", "Nemico_blocco_8", "Blocco_testa", "Blocco_testa_gemello",
          "Stormo_uccelli", "Stormo_uccelli_2", "Stormo_uccelli_3", "Zona_volo", "Zona_fine_volo"},
         {"Blocco_legno", "Blocco_legno_2", "Blocco_legno_3"},
         {"Blocco_mortale", "Blocco_mortale_2", "Blocco_mortale_3"}},
    };
    for (const RunnerRunCase& c : cases) {
        SCOPED_TRACE(c.scene);
        TempFolder dir;
        std::vector<std::string> queries = {"Canvas/EnergiaFill:Image.fillAmount", "pInput:PlayerInput.isRunnerGame",
                                            "pInput:PlayerInput.speedRunner"};
        for (const std::string& n : c.gone) queries.push_back(n + ":SceneObject.activeSelf");
        for (const std::string& n : c.broken) queries.push_back(n + ":BoxCollider.isTrigger");
        for (const std::string& n : c.dodged) queries.push_back(n + ":SceneObject.activeSelf");
        const auto played = gamerun::played(c.scene, dir.path(), c.frames, queries);
        ASSERT_TRUE(played);
        const nlohmann::json& run = *played;
        const auto& q = run.at("queries");
        ASSERT_EQ(q.size(), 3 + c.gone.size() + c.broken.size() + c.dodged.size());
        EXPECT_EQ(q.at(0).at("value"), 1.0) << "no bullet, wood, enemy or block touched the hero";
        EXPECT_EQ(q.at(1).at("value"), true);
        EXPECT_EQ(q.at(2).at("value"), 0.0) << "the portal stopped the run";
        std::size_t i = 3;
        for (const std::string& n : c.gone) EXPECT_FALSE(q.at(i++).at("ok").get<bool>()) << n << " is still there";
        for (const std::string& n : c.broken) EXPECT_EQ(q.at(i++).at("value"), true) << n << " is not broken";
        for (const std::string& n : c.dodged) EXPECT_EQ(q.at(i++).at("value"), true) << n << " was touched";
    }
}
