// The built platformer, headless over the demo level: the hero walks right
// toward the walking enemy, which wakes, walks toward him, and turns once he
// has passed it.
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

class DemoLevelRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(gamerun::kGame)) << gamerun::kGame << " is not built";
        dir = std::filesystem::temp_directory_path() / ("enemies_run_" + std::to_string(::getpid()));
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
    // The report of a run of that many frames, from an empty data folder.
    std::optional<nlohmann::json> run(int frames, const std::filesystem::path& input, const std::vector<std::string>& queries) {
        const std::string n = std::to_string(++runs);
        return gamerun::run(gamerun::args("Arena", dir / ("data" + n), frames, input, queries), dir / ("report" + n + ".json"));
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

// The hero starts at x 1, left of the enemy's patrol range [9, 18]; the
// enemy stands at x 14 inside it. A second of the right arrow takes the
// hero past the enemy, short of the pit at x 20.
TEST_F(DemoLevelRun, WalkingRightTheEnemyWakesWalksAndTurns) {
    const auto input = write("right.txt",
                             "1.0 key right down\n"
                             "2.0 key right up\n");
    const std::vector<std::string> queries = {
        "Nemico_camminatore:z_enemyFollowPlayer.roateLeft", "Nemico_camminatore:SceneObject.position",
        "Player:SceneObject.position", "Mirino_pianta:SceneObject.localScale",
        "Carrello_pattuglia:SceneObject.position"};
    const std::optional<nlohmann::json> early = run(30, input, queries);
    const std::optional<nlohmann::json> late = run(900, input, queries);
    ASSERT_TRUE(early && late);
    for (const nlohmann::json* r : {&*early, &*late}) {
        EXPECT_EQ(r->at("activeScene"), "Arena");
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        EXPECT_EQ(r->at("warnings"), 0) << r->at("log").dump();
    }

    // Woke and walked toward the hero, facing left.
    EXPECT_EQ(value(*early, 0).get<int>(), 2);
    const double earlyX = value(*early, 1).at(0).get<double>();
    EXPECT_LT(earlyX, 13.5);

    // The hero passed it: it turned and followed him, stopping within 0.4.
    const double heroX = value(*late, 2).at(0).get<double>();
    ASSERT_GT(heroX, 14);
    EXPECT_EQ(value(*late, 0).get<int>(), 1);
    const double lateX = value(*late, 1).at(0).get<double>();
    EXPECT_GT(lateX, earlyX + 1);
    EXPECT_NEAR(lateX, heroX, 0.45);

    // The flip part turned upright toward the hero on its right; the cart patrolled.
    EXPECT_LT(value(*early, 3).at(1).get<double>(), 0);
    EXPECT_NE(value(*early, 4).at(0).get<double>(), -12);
}
