// The built platformer, headless over the demo level: its timed red
// explosion goes off and removes its object, its crate breaks up on the
// fragment layer, and the hero's death leaves its burst, without an error in
// the report.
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

class ExplosionsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
        dir = std::filesystem::temp_directory_path() / ("explosions_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The report after that many frames of 0.02 s, from an empty data folder.
    std::optional<nlohmann::json> run(int frames, const std::vector<std::string>& queries,
                                    const std::string& timeline = {}) const {
        const std::string n = std::to_string(frames);
        std::filesystem::path input;
        if (!timeline.empty()) {
            input = dir / ("input" + n + ".txt");
            std::ofstream(input, std::ios::binary) << timeline;
        }
        return gamerun::run(gamerun::args("Arena", dir / ("data" + n), frames, input, queries), dir / ("report" + n + ".json"));
    }
    std::filesystem::path dir;
};

}  // namespace

// The level runs at a time scale of 1.25: 10 frames are a quarter of a
// second of game time, 300 frames well past the half second.
TEST_F(ExplosionsRun, TheTimedRedExplosionGoesAndTheCrateBreaksUp) {
    const std::vector<std::string> queries = {"Esplosione_rossa:SceneObject.position",
                                              "Cassa_frammenti:SceneObject.layer", "Exploder:SceneObject.position"};
    const std::optional<nlohmann::json> early = run(10, queries);
    const std::optional<nlohmann::json> late = run(300, queries);
    ASSERT_TRUE(early && late);

    const nlohmann::json& before = early->at("queries").at(0);
    EXPECT_TRUE(before.at("ok").get<bool>()) << before.dump();

    EXPECT_EQ(late->at("errors"), 0) << late->at("log").dump();
    const nlohmann::json& controller = late->at("queries").at(0);
    EXPECT_FALSE(controller.at("ok").get<bool>());
    EXPECT_EQ(controller.value("error", ""), "no object 'Esplosione_rossa'");

    const nlohmann::json& layer = late->at("queries").at(1);
    ASSERT_TRUE(layer.at("ok").get<bool>()) << layer.dump();
    EXPECT_EQ(layer.at("value"), 8);  // "ortografica"
    const nlohmann::json& fragmenter = late->at("queries").at(2);
    ASSERT_TRUE(fragmenter.at("ok").get<bool>()) << fragmenter.dump();
    EXPECT_EQ(fragmenter.at("value"), nlohmann::json::parse("[10.0, 3.0, 0.0]"));
}

// Running right into the pit: the hero dies at its bottom and his burst shows there.
TEST_F(ExplosionsRun, TheHerosDeathLeavesItsBurst) {
    const std::optional<nlohmann::json> report =
        run(130, {"esplosione_13_morte_eroe(Clone):SceneObject.position", "Player:CharacterMove.isPlayerDead"},
            "0.5 key right down\n");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    const nlohmann::json& burst = report->at("queries").at(0);
    ASSERT_TRUE(burst.at("ok").get<bool>()) << burst.dump();
    EXPECT_GT(burst.at("value").at(0).get<double>(), 20);  // in the pit, between x 20 and 26
    EXPECT_LT(burst.at("value").at(0).get<double>(), 26);
    EXPECT_EQ(burst.at("value").at(2), 0);
    EXPECT_TRUE(report->at("queries").at(1).at("value").get<bool>());
}
