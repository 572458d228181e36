// The built platformer, headless over the demo level: the hero stands still
// in the line of the small enemy gun and loses one point per bullet.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kGunRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class EnemyGunRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGunRunBinary)) GTEST_SKIP() << kGunRunBinary << " is not built";
        dir = std::filesystem::temp_directory_path() / ("enemy_gun_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "still.txt") << "";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The health bar's fill (points / 10) after that many frames.
    std::optional<nlohmann::json> run(int frames) {
        const auto report = dir / ("report" + std::to_string(frames) + ".json");
        const auto data = dir / ("data" + std::to_string(frames));
        const std::string cmd = "'" + kGunRunBinary.string() + "' --headless --scene Arena --data '" + data.string() +
                                "' --frames " + std::to_string(frames) + " --input '" + (dir / "still.txt").string() +
                                "' --query 'EnergiaFill:Image.fillAmount' --report '" + report.string() +
                                "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::filesystem::path dir;
};

TEST_F(EnemyGunRun, TenSecondsInTheGunsLineCostOnePointPerBullet) {
    int previous = 10;
    // Samples closer together than the 2 s between shots: at most one bullet reaches the hero in each.
    for (int frames = 50; frames <= 500; frames += 50) {
        SCOPED_TRACE(frames);
        const std::optional<nlohmann::json> report = run(frames);
        ASSERT_TRUE(report);
        const nlohmann::json& q = report->at("queries").at(0);
        ASSERT_TRUE(q.at("ok").get<bool>()) << q.dump();
        const int points = static_cast<int>(std::lround(q.at("value").get<double>() * 10));
        EXPECT_GE(previous - points, 0);
        EXPECT_LE(previous - points, 1);
        previous = points;
        EXPECT_EQ(report->at("warnings"), 0) << report->at("log").dump();
        EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
    }
    EXPECT_LE(previous, 6) << "the bullets reach the hero";
}

}  // namespace
