// The built platformer, headless over the demo level: the test key "x" turns
// the hero to the left, and he stays turned once the turn sequence has run.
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

const std::filesystem::path kTurnRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

}  // namespace

TEST(TurnRun, TheTurnKeyLeavesTheHeroFacingLeft) {
    if (!std::filesystem::exists(kTurnRunBinary)) GTEST_SKIP() << kTurnRunBinary << " is not built";
    // The process id in the folder name keeps runs that go on side by side apart. Since ids get
    // reused, remove_all first clears whatever an earlier process may have left under the same
    // name.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("turn_run_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block closes the stream at its end, so the event line is on disk before the
        // platformer is launched to read it.
        std::ofstream in(dir / "x.txt");
        in << "0.5 key x press\n";
    }
    const std::filesystem::path report = dir / "report.json";
    // The order of the two --query options matters: the checks below read the answers by index,
    // haRuotato at 0 and staRuotando at 1.
    const std::string cmd = "'" + kTurnRunBinary.string() + "' --headless --scene Arena --data '" + (dir / "data").string() +
                            "' --frames 60 --input '" + (dir / "x.txt").string() +
                            "' --query Player:CharacterMove.haRuotato"
                            " --query Player:CharacterMove.staRuotando"
                            " --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS has a meaning only once
    // WIFEXITED holds, hence the ASSERT.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(report, std::ios::binary);
    const nlohmann::json r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(r.at("errors"), 0);
    EXPECT_EQ(r.at("inputEventsPending"), 0);
    EXPECT_EQ(r.at("queries").at(0).at("value"), true);
    EXPECT_EQ(r.at("queries").at(1).at("value"), 0);  // the sequence has ended
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
