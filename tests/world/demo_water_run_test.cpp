// The built platformer, headless over the demo level with the hero started
// beside its pool: he jumps in, swims for about 3 s, turns up and jumps out
// onto the far side, his oxygen back at 25.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "TempFolder.h"

namespace {

class DemoWaterRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(arenarun::kGame)) GTEST_SKIP() << arenarun::kGame << " is not built";
        // The demo content as it stands, with only the hero's start (and the
        // camera) moved to the ground before the pool's left edge (x 260).
        arenarun::copyContent(dir / "content", "Arena", arenarun::heroAt(255, 259));
        // Run and jump in; let go and swim; hold right to turn up, dash out, let go.
        std::ofstream(dir / "swim.txt") << "0.3 key right down\n0.4 key space down\n0.5 key space up\n0.7 key right up\n"
                                           "3.8 key right down\n4.5 key space down\n4.6 key space up\n5.0 key right up\n";
    }
    std::optional<nlohmann::json> run(int frames) {
        const std::string n = std::to_string(frames);
        return arenarun::run(arenarun::args("Arena", dir / "content", dir / ("d" + n), frames, dir / "swim.txt",
                                            {"pInput:PlayerInput.textOxigen", "Player:CharacterMove.isNuota",
                                             "pInput:SceneObject.position", "Volume_nuoto:WaterEnterExit.counterUscite"}),
                             dir / ("report" + n + ".json"));
    }
    static const nlohmann::json& value(const nlohmann::json& r, int q) {
        EXPECT_TRUE(r.at("queries").at(q).at("ok").get<bool>()) << r.at("queries").at(q).dump();
        return r.at("queries").at(q).at("value");
    }
    TempFolder dir;
};

TEST_F(DemoWaterRun, JumpInSwimJumpOut) {
    struct Case {
        const char* name;
        int frames;  // of 0.02 s
        bool swimming;
        double minOxygen, maxOxygen;
        int exitSound;  // 3 once the first exit sound played
    } cases[] = {
        {"swimming, the oxygen running out", 200, true, 20, 23.5, 0},
        {"out on the far side, oxygen refilled", 320, false, 25, 25, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> r = run(c.frames);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
        const double oxygen = value(*r, 0).get<double>();
        EXPECT_GE(oxygen, c.minOxygen);
        EXPECT_LE(oxygen, c.maxOxygen);
        EXPECT_EQ(value(*r, 1).get<bool>(), c.swimming);
        EXPECT_EQ(value(*r, 3).get<int>(), c.exitSound);
        const nlohmann::json& at = value(*r, 2);
        if (!c.swimming) {
            EXPECT_GT(at.at(0).get<double>(), 280) << "past the pool";
            EXPECT_NEAR(at.at(1).get<double>(), 1.08, 0.1) << "standing on the ground";
        } else {
            EXPECT_LT(at.at(1).get<double>(), -0.5) << "under water";
        }
    }
}

}  // namespace
