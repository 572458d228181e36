// The built platformer, headless over the demo level: a click on the
// dragon's fire button starts its first fire sequence, which ends on its own.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/registry.h"

namespace {

const std::filesystem::path kBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class DragonRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("dragon_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The dragon's button sits at the bottom right of the 1280 x 720 screen.
        std::ofstream(dir / "click.txt") << "1.0 mouse 0 click 1211 215 0.05\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The report after that many frames of 0.02 s, from an empty data folder.
    std::optional<nlohmann::json> run(int frames) {
        const std::filesystem::path report = dir / ("report" + std::to_string(frames) + ".json");
        const std::string cmd = "'" + kBinary.string() + "' --headless --scene Arena --data '" + (dir / std::to_string(frames)).string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir / "click.txt").string() +
                                "' --query Drago:FollowScript.isLockPosition_y_Dragon --report '" + report.string() +
                                "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::filesystem::path dir;
};

TEST_F(DragonRun, TheButtonFiresTheDragonAndTheSequenceEnds) {
    struct Case {
        const char* name;
        int frames;
        bool firing;
    };
    const Case cases[] = {
        {"0.5 s after the click: firing", 75, true},
        {"3 s: flying again", 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<nlohmann::json> report = run(c.frames);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
        const nlohmann::json& q = report->at("queries").at(0);
        ASSERT_TRUE(q.at("ok").get<bool>()) << q.dump();
        EXPECT_EQ(q.at("value").get<bool>(), c.firing);
    }
}

}  // namespace
