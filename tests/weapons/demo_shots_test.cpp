// The built platformer, headless over the demo level: the drawn gun fires
// five shots at the target wall in front of the start.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kTimeline = PLATFORMER_SOURCE_DIR "/tests/weapons/five_shots_at_the_wall.txt";

TEST(DemoShots, FiveShotsAtTheWallLogNothing) {
    if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
    TempFolder dir;
    const std::filesystem::path report = dir / "report.json";
    const std::string cmd = "'" + kBinary.string() + "' --headless --scene Arena --data '" + (dir / "data").string() +
                            "' --frames 250 --input '" + kTimeline.string() +
                            "' --query 'Canvas/FireBarBack/TextProiettili:Text.text' --report '" + report.string() +
                            "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(report, std::ios::binary);
    const nlohmann::json r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(r.at("warnings"), 0) << r.at("log").dump();
    EXPECT_EQ(r.at("errors"), 0) << r.at("log").dump();
    // 50 rounds in the demo's pistol: all five shots left.
    EXPECT_EQ(r.at("queries").at(0).at("value"), "45");
}

}  // namespace
