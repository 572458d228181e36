// The built platformer, headless over the demo level, driven by input
// timelines: running right, jumping the pit with a charged jump, and
// running into the pit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

class PlatformerRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
        dir = std::filesystem::temp_directory_path() / ("player_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
    // The report after that many frames of 0.02 s; its first query is the
    // hero's position, then the extra ones in order. Each run starts from
    // an empty data folder.
    std::optional<nlohmann::json> run(int frames, const std::filesystem::path& input,
                                    const std::vector<std::string>& extra = {}) {
        std::vector<std::string> queries = {"Player:SceneObject.position"};
        queries.insert(queries.end(), extra.begin(), extra.end());
        return gamerun::run(gamerun::args("Arena", dir / ("data" + std::to_string(++runs)), frames, input, queries),
                            dir / ("report" + std::to_string(frames) + ".json"));
    }
    static double heroX(const nlohmann::json& report) {
        const nlohmann::json& q = report.at("queries").at(0);
        EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
        return q.at("value").at(0).get<double>();
    }

    static const nlohmann::json& value(const nlohmann::json& report, int query) {
        const nlohmann::json& q = report.at("queries").at(query);
        EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
        return q.at("value");
    }

    std::filesystem::path dir;
    int runs = 0;
};

}  // namespace

TEST_F(PlatformerRun, HoldingRightRunsTheHeroRight) {
    const auto input = write("right.json", R"([{"time": 1.0, "key": "right", "action": "press", "duration": 2.0}])");
    const std::optional<nlohmann::json> before = run(45, input);  // 0.9 s: landed, not yet running
    const std::optional<nlohmann::json> after = run(85, input);   // 1.7 s: short of the pit
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->at("activeScene"), "Arena");
    EXPECT_EQ(after->at("errors"), 0) << after->at("log").dump();
    EXPECT_GT(heroX(*after), heroX(*before) + 8);
}

// The pit's near edge is at x 20 and its far edge at 26.
TEST_F(PlatformerRun, AChargedJumpClearsThePit) {
    const auto input = write("pit.txt",
                             "0.5 key right down\n"
                             "1.2 key space down\n"  // half a second of charge fills the bar
                             "1.7 key space up\n"
                             "2.8 key right up\n");
    const std::optional<nlohmann::json> report =
        run(250, input, {"Player:CharacterMove.isPlayerDead", "Player:CharacterMove.jumpCount", "pInput:SceneObject.position"});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    EXPECT_FALSE(value(*report, 1).get<bool>());
    EXPECT_EQ(value(*report, 2).get<int>(), 0);  // landed
    const nlohmann::json& mover = value(*report, 3);
    EXPECT_GT(mover.at(0).get<double>(), 26);
    EXPECT_NEAR(mover.at(1).get<double>(), 1.08, 0.1);  // on the ground beyond the pit
}

TEST_F(PlatformerRun, RunningIntoThePitKillsTheHeroAndOpensTheRestartPanel) {
    const auto input = write("fall.txt", "0.5 key right down\n");
    const std::optional<nlohmann::json> report =
        run(200, input, {"Player:CharacterMove.isPlayerDead", "Canvas/PanelRestart:SceneObject.activeSelf",
                         "Canvas/PanelRestartPosition:SceneObject.activeSelf"});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    EXPECT_EQ(report->at("warnings"), 0) << report->at("log").dump();
    EXPECT_TRUE(value(*report, 1).get<bool>());
    EXPECT_TRUE(value(*report, 2).get<bool>());   // no checkpoint passed: the plain panel
    EXPECT_FALSE(value(*report, 3).get<bool>());
}

// Over the pit, past the checkpoint at x 32, then back and forth into the
// enemy block at x 45 until the hero dies there (the timeline file): the
// frame of death already shows the checkpoint panel, not the plain one.
TEST_F(PlatformerRun, ADeathPastTheCheckpointOpensTheCheckpointPanelAtOnce) {
    const std::filesystem::path input = PLATFORMER_SOURCE_DIR "/tests/player/death_past_checkpoint.txt";
    const std::vector<std::string> queries = {"Player:CharacterMove.isPlayerDead",
                                              "Canvas/PanelRestartPosition:SceneObject.activeSelf",
                                              "Canvas/PanelRestart:SceneObject.activeSelf"};
    auto deadAfter = [&](int frames) {
        const std::optional<nlohmann::json> report = run(frames, input, queries);
        EXPECT_TRUE(report);
        return report && value(*report, 1).get<bool>();
    };
    // The first frame at which the hero is dead, between one alive and one dead.
    int alive = 300;
    int dead = 900;
    ASSERT_FALSE(deadAfter(alive));
    ASSERT_TRUE(deadAfter(dead));
    while (dead - alive > 1) {
        const int mid = (alive + dead) / 2;
        (deadAfter(mid) ? dead : alive) = mid;
    }

    const std::optional<nlohmann::json> report = run(dead, input, queries);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    EXPECT_GT(heroX(*report), 32);  // died past the checkpoint
    EXPECT_TRUE(value(*report, 1).get<bool>());
    EXPECT_TRUE(value(*report, 2).get<bool>());
    EXPECT_FALSE(value(*report, 3).get<bool>());
}

TEST_F(PlatformerRun, TheGunComesOutOnSixAndEachFireReleaseSpendsARound) {
    const auto input = write("gun.txt",
                             "0.5 key 6 down\n0.6 key 6 up\n"
                             "1.0 key s down\n1.1 key s up\n"
                             "1.5 key s down\n1.6 key s up\n");
    const std::optional<nlohmann::json> report = run(
        150, input, {"Player:CharacterMove.isSpada", "Canvas/FireBarBack/TextProiettili:Text.text"});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0);
    EXPECT_EQ(value(*report, 1), false) << "the gun is in hand";
    // The demo's laser pistol starts with 50 rounds; the switch draws it, so
    // both short releases fire.
    EXPECT_EQ(value(*report, 2), "48");
}

// The gun out ("6"), then the shield up ("c"); the next attack (a release of
// "s") lowers it again.
TEST_F(PlatformerRun, TheShieldKeyRaisesTheShieldAndTheNextAttackLowersIt) {
    struct Case {
        const char* name;
        const char* timeline;
        bool up;
    };
    const Case cases[] = {
        {"raised", "0.5 key 6 down\n0.6 key 6 up\n1.0 key c down\n1.1 key c up\n", true},
        {"lowered by the attack", "0.5 key 6 down\n0.6 key 6 up\n1.0 key c down\n1.1 key c up\n1.9 key s down\n2.0 key s up\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto input = write(std::string("shield") + std::to_string(runs) + ".txt", c.timeline);
        const std::optional<nlohmann::json> report =
            run(120, input, {"Player:CharacterMove.isInShield", "Player/X-Laser__Blue:SceneObject.activeSelf",
                             "X-AudioLoopList(Clone)/laserLoopBluePistola_gun:SceneObject.activeSelf"});
        ASSERT_TRUE(report);
        EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
        EXPECT_EQ(value(*report, 1).get<bool>(), c.up);
        EXPECT_FALSE(value(*report, 2).get<bool>()) << "raising the shield switches the lasers off";
        EXPECT_TRUE(value(*report, 3).get<bool>()) << "the blue laser's loop is in the loop-sound list";
    }
}

// A medium charge of the laser machine gun (weapon 14) raises the green
// barrier ahead of the hero instead of firing.
TEST_F(PlatformerRun, AMediumReleaseOfTheLaserMachineGunRaisesTheGreenBarrier) {
    const auto input = write("barrier.txt", "0.5 key 6 down\n0.6 key 6 up\n1.0 key s down\n1.35 key s up\n");
    const std::optional<nlohmann::json> report =
        run(100, input, {"barrier_green_another(Clone):SceneObject.position"});
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    const nlohmann::json& barrier = value(*report, 1);
    EXPECT_GT(barrier.at(0).get<double>(), heroX(*report));
}
