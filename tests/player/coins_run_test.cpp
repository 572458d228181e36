// The built platformer, headless over the demo level: running right over the
// white, blue and red coins before the pit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// PLATFORMER_BINARY_DIR has to be a string literal, because the compiler joins it to the rest of
// the path.
const std::filesystem::path kCoinsRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

}  // namespace

// Each case runs the program once on a scripted key timeline and compares the texts queried into
// its JSON report with the expected counters.
TEST(CoinsRun, TheCountersShowTheCoinsTakenOnTheWay) {
    if (!std::filesystem::exists(kCoinsRunBinary)) GTEST_SKIP() << kCoinsRunBinary << " is not built";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("coins_run_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        const char* timeline;
        std::vector<std::string> counters;  // white, blue, red
    };
    // The coins lie at x 3, 4.5 and 6; the hero starts at 1 and the pit begins at 20.
    const std::vector<Case> cases = {
        {"standing still", "0.5 key left up\n", {"0", "0", "0"}},
        {"running right over all three", "0.5 key right down\n1.6 key right up\n", {"1", "1", "1"}},
    };
    // The right key is held from 0.5 to 1.6; in that time the hero must cover more than 5 units to
    // pass x 6, but fewer than 19 to stay short of the pit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path input = dir / "input.txt";
        const std::filesystem::path report = dir / "report.json";
        const std::filesystem::path data = dir / "data";
        // Nothing one run wrote to its data directory may reach the next case.
        std::filesystem::remove_all(data);
        // The temporary stream closes at the end of this statement, so the timeline is complete
        // before the program starts.
        std::ofstream(input, std::ios::binary) << c.timeline;
        // The queries stand in the order white, blue, red, which the comparison with the counters
        // relies on.
        const std::string cmd = "'" + kCoinsRunBinary.string() + "' --headless --scene Arena --data '" + data.string() +
                                "' --frames 600 --input '" + input.string() +
                                "' --query Canvas/Text:Text.text --query Canvas/Text_blue:Text.text"
                                " --query Canvas/Text_red:Text.text --report '" +
                                report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, whose exit code has meaning only after a normal exit;
        // a failed run stops here, before its report is parsed.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::ifstream in(report, std::ios::binary);
        const auto r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(r.at("errors"), 0) << r.at("log").dump();
        std::vector<std::string> shown;
        for (const auto& q : r.at("queries")) {
            EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
            shown.push_back(q.at("value").get<std::string>());
        }
        EXPECT_EQ(shown, c.counters);
    }
    // With an error code the cleanup does not throw, so a leftover directory cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
