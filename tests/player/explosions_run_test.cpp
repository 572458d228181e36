// The built platformer, headless over the demo level: its timed red
// explosion goes off and removes its object, its crate breaks up on the
// fragment layer, and the hero's death leaves its burst, without an error in
// the report.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/registry.h"

namespace {

const std::filesystem::path kExplosionsRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class ExplosionsRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kExplosionsRunBinary)) GTEST_SKIP() << kExplosionsRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("explosions_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The report after that many frames of 0.02 s, from an empty data folder.
    std::optional<engine::Json> run(int frames, const std::vector<std::string>& queries,
                                    const std::string& timeline = {}) const {
        const std::string n = std::to_string(frames);
        const std::filesystem::path report = dir / ("report" + n + ".json");
        std::string cmd = "'" + kExplosionsRunBinary.string() + "' --headless --scene Arena --data '" + (dir / ("data" + n)).string() +
                          "' --frames " + n;
        if (!timeline.empty()) {
            const std::filesystem::path input = dir / ("input" + n + ".txt");
            std::ofstream(input, std::ios::binary) << timeline;
            cmd += " --input '" + input.string() + "'";
        }
        for (const std::string& q : queries) cmd += " --query '" + q + "'";
        cmd += " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::filesystem::path dir;
};

}  // namespace

// The level runs at a time scale of 1.25: 10 frames are a quarter of a
// second of game time, 300 frames well past the half second.
TEST_F(ExplosionsRun, TheTimedRedExplosionGoesAndTheCrateBreaksUp) {
    const std::vector<std::string> queries = {"Esplosione_rossa:SceneObject.position",
                                              "Cassa_frammenti:SceneObject.layer", "Exploder:SceneObject.position"};
    const std::optional<engine::Json> early = run(10, queries);
    const std::optional<engine::Json> late = run(300, queries);
    ASSERT_TRUE(early && late);

    const engine::Json& before = early->at("queries").at(0);
    EXPECT_TRUE(before.at("ok").get<bool>()) << before.dump();

    EXPECT_EQ(late->at("errors"), 0) << late->at("log").dump();
    const engine::Json& controller = late->at("queries").at(0);
    EXPECT_FALSE(controller.at("ok").get<bool>());
    EXPECT_EQ(controller.value("error", ""), "no object 'Esplosione_rossa'");

    const engine::Json& layer = late->at("queries").at(1);
    ASSERT_TRUE(layer.at("ok").get<bool>()) << layer.dump();
    EXPECT_EQ(layer.at("value"), 8);  // "ortografica"
    const engine::Json& fragmenter = late->at("queries").at(2);
    ASSERT_TRUE(fragmenter.at("ok").get<bool>()) << fragmenter.dump();
    EXPECT_EQ(fragmenter.at("value"), engine::Json::parse("[10.0, 3.0, 0.0]"));
}

// Running right into the pit: the hero dies at its bottom and his burst shows there.
TEST_F(ExplosionsRun, TheHerosDeathLeavesItsBurst) {
    const std::optional<engine::Json> report =
        run(130, {"esplosione_13_morte_eroe(Clone):SceneObject.position", "Player:CharacterMove.isPlayerDead"},
            "0.5 key right down\n");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    const engine::Json& burst = report->at("queries").at(0);
    ASSERT_TRUE(burst.at("ok").get<bool>()) << burst.dump();
    EXPECT_GT(burst.at("value").at(0).get<double>(), 20);  // in the pit, between x 20 and 26
    EXPECT_LT(burst.at("value").at(0).get<double>(), 26);
    EXPECT_EQ(burst.at("value").at(2), 0);
    EXPECT_TRUE(report->at("queries").at(1).at("value").get<bool>());
}
