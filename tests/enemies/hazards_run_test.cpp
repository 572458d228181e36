// The built platformer, headless over the demo level's hazard stretch (a
// copy of the content whose hero and camera start just before the spikes):
// the hero runs right onto the spikes, dies and the restart panel opens
// (the checkpoint one, as he is past the level's checkpoint).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class HazardsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroShiftedBy(590));
        std::ofstream(dir / "right.txt") << "0.5 key right down\n";
    }
    std::optional<nlohmann::json> run(int frames) {
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / "data", frames, dir / "right.txt",
                                            {"Player:CharacterMove.isPlayerDead", "Canvas/PanelRestart:SceneObject.activeSelf",
                                             "Generatore_minion:Autoregnerate.listaNemiciIstanziati",
                                             "Canvas/PanelRestartPosition:SceneObject.activeSelf"}),
                             dir / "report.json");
    }
    TempFolder dir;
};

TEST_F(HazardsRun, RunningOntoTheSpikesKillsTheHeroAndOpensTheRestartPanel) {
    const std::optional<nlohmann::json> r = run(900);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
    const auto& q = r->at("queries");
    ASSERT_TRUE(q.at(0).at("ok").get<bool>()) << q.at(0).dump();
    EXPECT_TRUE(q.at(0).at("value").get<bool>()) << "the hero is dead";
    ASSERT_TRUE(q.at(1).at("ok").get<bool>()) << q.at(1).dump();
    ASSERT_TRUE(q.at(3).at("ok").get<bool>()) << q.at(3).dump();
    // Past the level's checkpoint the restart comes as the checkpoint panel.
    EXPECT_NE(q.at(1).at("value").get<bool>(), q.at(3).at("value").get<bool>()) << "one restart panel is open";
    EXPECT_TRUE(q.at(3).at("value").get<bool>());
    ASSERT_TRUE(q.at(2).at("ok").get<bool>()) << q.at(2).dump();
    EXPECT_EQ(q.at(2).at("value").size(), 2u) << "the boss's spawner made its first wave";
}

}  // namespace
