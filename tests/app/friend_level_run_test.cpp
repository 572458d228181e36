// The built platformer, headless over "Secondo Livello" with its played
// timeline: the level opens with the friend steered beside the waiting hero;
// it runs in gears, jumps, turns at the signpost and hands control back in
// the air, and stands where it landed, in the hero's view, for the rest of
// the level; its restart panel never shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

namespace {

const std::string kFriendLevelScene = "Secondo Livello";
// Where the level places the friend, and its height standing on the ground.
constexpr double kFriendLevelStartX = -4;
constexpr double kFriendLevelStandingY = 0.915;
// Half the view of the level's orthographic camera (size 8) on 1280 x 720.
constexpr double kFriendLevelHalfHeight = 8;
constexpr double kFriendLevelHalfWidth = 8 * 1280.0 / 720.0;

const std::vector<std::string> kFriendLevelQueries = {
    "Player:CharacterMove.enablePlayerMove",     "Friend:Character_friend_script.speed",
    "Friend:Character_friend_script.jumpCount",  "Friend:Character_friend_script.haRuotato",
    "Friend:Transform.position",                 "Main Camera:Transform.position",
    "Canvas/PanelRestart:SceneObject.activeSelf", "FineLivello:z_END_LEVEL.isEnter",
    "Player:Transform.position",
};

}  // namespace

TEST(FriendLevelRun, TheFriendRunsJumpsAndTurnsThenHandsControlBackAndStandsSafely) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    struct Moment {
        const char* what;
        int frame;  // of 0.02 s from the level's start
        bool friendSteered;
        double speed;
        bool inTheAir;
        bool facingLeft;
    };
    const std::vector<Moment> moments = {
        {"geared up once, running right", 225, true, 3, false, false},
        {"in its quick jump", 248, true, 3, true, false},
        {"turned by a swipe at the signpost", 440, true, 0, false, true},
        {"handed back in the air, stopped where it landed", 600, false, 0, false, true},
        {"still there when the end panel is up", 4600, false, 0, false, true},
    };
    // Separate runs, one per moment, played side by side.
    struct Run {
        std::unique_ptr<TempFolder> dir = std::make_unique<TempFolder>();
        std::optional<nlohmann::json> report;
    };
    std::vector<Run> runs(moments.size());
    std::vector<std::future<void>> played;
    for (std::size_t i = 0; i < moments.size(); ++i)
        played.push_back(std::async(std::launch::async, [&, i] {
            runs[i].report =
                gamerun::played(kFriendLevelScene, runs[i].dir->path(), moments[i].frame, kFriendLevelQueries);
        }));
    for (std::future<void>& p : played) p.get();

    std::optional<double> landedX;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const Moment& m = moments[i];
        SCOPED_TRACE(m.what);
        ASSERT_TRUE(runs[i].report);
        const nlohmann::json& r = *runs[i].report;
        EXPECT_EQ(r.at("activeScene"), kFriendLevelScene);
        EXPECT_EQ(r.at("errors"), 0) << r.at("log").dump();
        EXPECT_EQ(r.at("warnings"), 0) << r.at("log").dump();
        const nlohmann::json& q = r.at("queries");
        ASSERT_EQ(q.size(), kFriendLevelQueries.size());
        for (const nlohmann::json& a : q) ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();

        EXPECT_EQ(q.at(0).at("value").get<bool>(), !m.friendSteered) << "the hero's enablePlayerMove";
        EXPECT_EQ(q.at(1).at("value").get<double>(), m.speed);
        EXPECT_EQ(q.at(2).at("value").get<int>(), m.inTheAir ? 1 : 0) << "jumps since the last landing";
        EXPECT_EQ(q.at(3).at("value").get<bool>(), m.facingLeft);
        const double x = q.at(4).at("value").at(0).get<double>(), y = q.at(4).at("value").at(1).get<double>();
        if (m.inTheAir) {
            EXPECT_GT(y, kFriendLevelStandingY + 1.5);
        } else {
            EXPECT_NEAR(y, kFriendLevelStandingY, 0.05) << "standing on its ground";
        }
        EXPECT_GT(x, kFriendLevelStartX + 1) << "it has moved from where the level placed it";
        // A person sees what they steer: the camera's view holds the friend
        // while it is steered, and the hero once he is.
        const nlohmann::json& steered = m.friendSteered ? q.at(4).at("value") : q.at(8).at("value");
        const nlohmann::json& cam = q.at(5).at("value");
        EXPECT_LT(std::fabs(steered.at(0).get<double>() - cam.at(0).get<double>()), kFriendLevelHalfWidth - 0.5);
        EXPECT_LT(std::fabs(steered.at(1).get<double>() - cam.at(1).get<double>()), kFriendLevelHalfHeight - 1);
        EXPECT_FALSE(q.at(6).at("value").get<bool>()) << "the restart panel is shown";
        if (!m.friendSteered) {
            // Once it has landed after the hand-over it stays put.
            if (!landedX) landedX = x;
            EXPECT_EQ(x, *landedX);
        }
    }
    // By the end panel the hero has played the level through.
    EXPECT_TRUE(runs.back().report->at("queries").at(7).at("value").get<bool>());
}
