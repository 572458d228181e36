// The built platformer, headless over the demo level: five quick releases of
// the attack key with the blade in hand; the stamina bar allows four.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Starts the built game as a child process in a fresh folder, feeds it five presses of the s key
// 0.2 s apart, and reads two of the hero's counters from the JSON report after 150 frames.
const std::filesystem::path kSwordRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

}  // namespace

TEST(SwordRun, FiveReleasesMakeFourSwingsAndLeaveBothCountersAtOne) {
    if (!std::filesystem::exists(kSwordRunBinary)) GTEST_SKIP() << kSwordRunBinary << " is not built";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sword_run_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream, so the whole script is on disk before the program
        // opens it.
        std::ofstream in(dir / "s.txt");
        for (const char* t : {"0.5", "0.7", "0.9", "1.1", "1.3"}) in << t << " key s press\n";
    }
    const std::filesystem::path report = dir / "report.json";
    // The order of the two --query options fixes the indexes 0 and 1 used on the report below.
    const std::string cmd = "'" + kSwordRunBinary.string() + "' --headless --scene Arena --data '" + (dir / "data").string() +
                            "' --frames 150 --input '" + (dir / "s.txt").string() +
                            "' --query Player:CharacterMove.counterSwordFight"
                            " --query Player:CharacterMove.counterSwingSword"
                            " --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(report, std::ios::binary);
    const nlohmann::json r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(r.at("errors"), 0);
    // Swings cycle through three animations, so the fourth is back at the first and leaves 1; a
    // fifth one let through would have moved the counters on.
    EXPECT_EQ(r.at("queries").at(0).at("value"), 1);
    EXPECT_EQ(r.at("queries").at(1).at("value"), 1);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
