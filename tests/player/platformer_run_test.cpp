// The built platformer, headless over the demo level: an input timeline
// that holds the right arrow for 2 s runs the hero to the right.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/registry.h"

namespace {

const std::filesystem::path kBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class PlatformerRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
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
    // The hero's x after that many frames of 0.02 s, and the report.
    std::optional<engine::Json> run(int frames, const std::filesystem::path& input) {
        const std::filesystem::path report = dir / ("report" + std::to_string(frames) + ".json");
        std::string cmd = "'" + kBinary.string() + "' --headless --data '" + (dir / "data").string() + "' --frames " +
                          std::to_string(frames) + " --input '" + input.string() +
                          "' --query Player:SceneObject.position --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return engine::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static double heroX(const engine::Json& report) {
        const engine::Json& q = report.at("queries").at(0);
        EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
        return q.at("value").at(0).get<double>();
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(PlatformerRun, HoldingRightForTwoSecondsRunsTheHeroRight) {
    const auto input = write("right.json", R"([{"time": 1.0, "key": "right", "action": "press", "duration": 2.0}])");
    const std::optional<engine::Json> before = run(45, input);  // 0.9 s: landed, not yet running
    const std::optional<engine::Json> after = run(200, input);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->at("activeScene"), "Livello_1_first");
    EXPECT_EQ(after->at("errors"), 0) << after->at("log").dump();
    EXPECT_GT(heroX(*after), heroX(*before) + 20);
}
