// The built platformer, headless over the demo level, running right toward
// the positional loop beyond the pit, with the level music on.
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

// Runs the built game as a separate process and judges it by the JSON report it writes. Each run
// starts afresh and plays a given number of frames under the same key script, so two runs of
// different length serve as an early and a late sample of one walk. The fixture owns a scratch
// folder holding the script, run() launches the program and parses its report, and the test
// compares the samples. Answers are read by position, so their order must match that of the
// --query options.
const std::filesystem::path kSoundRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

class SoundRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kSoundRunBinary)) GTEST_SKIP() << kSoundRunBinary << " is not built";
        // The process id keeps this folder apart from that of another test process running at the
        // same time.
        dir = std::filesystem::temp_directory_path() / ("sound_run_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "right.txt") << "0.5 key right down\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The report after that many frames, from an empty data folder; queries:
    // the loop's volume, the music's volume, the preloader, its black screen.
    std::optional<nlohmann::json> run(int frames) {
        // The frame count names both the data folder and the report, so runs of different length
        // share neither.
        const std::string tag = std::to_string(frames);
        const std::filesystem::path report = dir / ("report" + tag + ".json");
        const std::string cmd = "'" + kSoundRunBinary.string() + "' --headless --scene Arena --data '" + (dir / ("data" + tag)).string() +
                                "' --frames " + tag + " --input '" + (dir / "right.txt").string() +
                                "' --query Ronzio_oltre_fossa:AudioSource.volume"
                                " --query MusicaCorrente:AudioSource.volume"
                                " --query PreloadSoundAndLevel:SceneObject.active"
                                " --query BlackScreen:SceneObject.active"
                                " --report '" + report.string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        // Only a normal end with status 0 leads to the report being read; otherwise the caller
        // gets nullopt, and its ASSERT_TRUE stops the test before either report is dereferenced.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
        std::ifstream in(report, std::ios::binary);
        return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    static const nlohmann::json& query(const nlohmann::json& report, int i) { return report.at("queries").at(i); }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(SoundRun, TheLoopGrowsLouderTowardItAndTheMusicPlaysAtPointTwo) {
    // The preloader lasts 4 s, so the early run must end before that and the late one after it.
    const std::optional<nlohmann::json> early = run(60);
    const std::optional<nlohmann::json> late = run(300);
    ASSERT_TRUE(early && late);
    for (const nlohmann::json* r : {&*early, &*late}) {
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        ASSERT_TRUE(query(*r, 0).at("ok").get<bool>()) << query(*r, 0).dump();
        ASSERT_TRUE(query(*r, 1).at("ok").get<bool>()) << query(*r, 1).dump();
        EXPECT_NEAR(query(*r, 1).at("value").get<double>(), 0.2, 1e-6);
    }
    const double farther = query(*early, 0).at("value").get<double>();
    const double nearer = query(*late, 0).at("value").get<double>();
    EXPECT_GT(farther, 0) << "in range from the start";
    EXPECT_GT(nearer, farther);

    // The preloader and its black screen are there at first and gone after its 4 s.
    EXPECT_TRUE(query(*early, 2).at("value").get<bool>());
    EXPECT_TRUE(query(*early, 3).at("value").get<bool>());
    // The object is gone by now, so the query itself fails: ok is tested here, not value.
    EXPECT_FALSE(query(*late, 2).at("ok").get<bool>());
    EXPECT_FALSE(query(*late, 3).at("ok").get<bool>());
}
