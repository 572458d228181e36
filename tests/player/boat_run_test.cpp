// The built platformer, headless over the motorboat test scene: the boat
// starts with gun type 1 and remounts type 2 when it runs over the pickup.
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

namespace {

// Both macros must expand to string literals, because the path tails are joined to them by literal
// concatenation.
const std::filesystem::path kBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const std::filesystem::path kContent = PLATFORMER_SOURCE_DIR "/tests/content/boat";

// Gives the test its own scratch folder for the input timelines, the reports and the game's data.
class BoatRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kBinary)) GTEST_SKIP() << kBinary << " is not built";
        // The process id keeps test processes running at the same time apart; the folder is
        // emptied first in case an earlier process had the same id.
        dir = std::filesystem::temp_directory_path() / ("boat_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw, so a failed clean-up cannot fail the test. It
        // also runs after a skip, when dir is still empty.
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<nlohmann::json> run(const std::string& name, const std::string& timeline) {
        const std::filesystem::path input = dir / (name + ".txt");
        const std::filesystem::path report = dir / (name + ".json");
        // The temporary stream closes at the end of this statement, so the timeline is on disk
        // before the game starts.
        std::ofstream(input) << timeline;
        // The order of the two queries matters: the test reads the gun as entry 0 and the pickup
        // as entry 1.
        const std::string cmd = "'" + kBinary.string() + "' --headless --content '" + kContent.string() + "' --data '" +
                                (dir / name).string() + "' --frames 150 --input '" + input.string() +
                                "' --query Player:Mots.currentArm --query Pickup_arma_2:SceneObject.active --report '" +
                                report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // The result of system() is a wait status, so a normal exit must be confirmed before its
        // code is read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::filesystem::path dir;
};

TEST_F(BoatRun, ThePickupRemountsTheGunAndGoes) {
    struct Case {
        const char* name;
        const char* timeline;
        const char* gun;
        bool pickupLeft;
    };
    const Case cases[] = {
        {"standing", "", "motoscafo_arma_1", true},
        {"running over the pickup", "0.3 key right press 2.5\n", "motoscafo_arma_2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case names contain spaces, so the files get a short name of their own.
        const std::optional<nlohmann::json> report = run(c.pickupLeft ? "standing" : "running", c.timeline);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->at("errors"), 0) << report->at("log").dump();
        EXPECT_EQ(report->at("queries").at(0).at("value"), c.gun);
        // For the pickup it is the query's "ok" flag that is compared, not its value: it is
        // expected to be false once the pickup is gone.
        EXPECT_EQ(report->at("queries").at(1).at("ok").get<bool>(), c.pickupLeft);
    }
}

}  // namespace
