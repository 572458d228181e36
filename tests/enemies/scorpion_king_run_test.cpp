// The built platformer, headless over a copy of the demo level whose hero,
// camera and coin collector stand 440 units further right, before the
// scorpion king: its clips' events fire the shots that cost the hero health,
// while the laser hazard beside him runs its on and off loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class ScorpionKingRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroShiftedBy(440));
        std::ofstream(dir / "no_input.txt") << "";
    }
    std::optional<nlohmann::json> run(int frames, const std::vector<std::string>& queries) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("data" + n), frames, dir / "no_input.txt", queries),
                             dir / ("report" + n + ".json"));
    }
    TempFolder dir;
};

// Frames last 0.02 s and the level runs at time scale 1.25, so 80 frames are
// 2 s of game time, give or take a frame. The hazard's loop starts a quarter second in, when it
// leaves its first pause: on for 2 s, then off for 3 s.
TEST_F(ScorpionKingRun, TheBossesClipEventsHitTheHeroAndTheHazardsLaserRunsItsLoop) {
    struct Sample {
        int frames;
        bool laserOn;
    } samples[] = {{80, true}, {100, false}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.frames);
        const std::optional<nlohmann::json> r = run(s.frames, {"Trappola_laser_scorpione/raggio:SceneObject.activeSelf"});
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->at("gameTime").get<double>(), s.frames * 0.025, 0.02);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        const auto& q = r->at("queries");
        ASSERT_TRUE(q.at(0).at("ok").get<bool>()) << q.at(0).dump();
        EXPECT_EQ(q.at(0).at("value").get<bool>(), s.laserOn);
    }
    // The boss's own fire lists name no shot templates: every shot comes from its clips' events.
    const std::optional<nlohmann::json> late =
        run(600, {"Canvas/EnergiaFill:Image.fillAmount", "Segnale_piattaforma:SceneObject.position",
                  "Piattaforma_scorpione:SceneObject.position", "Trappola_laser_scorpione:SceneObject.position"});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->at("errors"), 0) << late->at("log").dump();
    EXPECT_EQ(late->at("warnings"), 0) << late->at("log").dump();
    const auto& q = late->at("queries");
    EXPECT_LT(q.at(0).at("value").get<double>(), 1.0) << "the boss's shots reach the hero";
    const auto follower = q.at(1).at("value");
    const auto platform = q.at(2).at("value");
    EXPECT_NEAR(follower.at(0).get<double>(), platform.at(0).get<double>() - 1.5, 1e-4);
    EXPECT_NEAR(follower.at(1).get<double>(), platform.at(1).get<double>() + 0.8, 1e-4);
    EXPECT_NEAR(q.at(3).at("value").at(0).get<double>(), 428, 1e-4) << "the one-way hazard stopped at its second point";
}

}  // namespace
