// The built platformer, headless over the demo level, running right for five
// seconds: the hills layer has travelled half as far as the camera, the sky
// fills the view, and the background logs nothing.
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

// The build sets the folder of the binary. The test runs the program as a separate process, and is
// skipped when it has not been built.
const std::filesystem::path kBackgroundRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

TEST(DemoBackgroundRun, TheHillsTravelHalfAsFarAsTheCamera) {
    if (!std::filesystem::exists(kBackgroundRunBinary)) GTEST_SKIP() << kBackgroundRunBinary << " is not built";
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("background_run_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // One scripted input: right goes down at 0.1 and is never released, so the hero runs until the
    // last frame.
    std::ofstream(dir / "run.txt") << "0.1 key right down\n";
    const auto report = dir / "report.json";
    const std::string cmd = "'" + kBackgroundRunBinary.string() + "' --headless --scene Arena --data '" + (dir / "d").string() +
                            "' --frames 250 --input '" + (dir / "run.txt").string() +
                            "' --query 'Main Camera:SceneObject.position' --query Parallasse_colline:SceneObject.position"
                            " --query Parallasse_colline:autoParallax.X --query Sfondo_cielo:SceneObject.localScale"
                            " --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it is taken apart first. A crash by
    // signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream in(report, std::ios::binary);
    const auto r = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // The report has been read in full by now, so the folder can go. With an error code, a failed
    // clean-up does not throw and cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);

    // The answers come in the order of the --query options, so the indexes here depend on the
    // command above. Each is checked before its value is read.
    for (int q = 0; q < 4; ++q) ASSERT_TRUE(r.at("queries").at(q).at("ok").get<bool>()) << r.at("queries").at(q).dump();
    const float camX = r["queries"][0]["value"][0].get<float>();
    const auto& hills = r["queries"][1]["value"];
    const float startX = r["queries"][2]["value"].get<float>();
    EXPECT_FLOAT_EQ(startX, 4);  // where the camera stood at start
    EXPECT_GT(camX - startX, 10);
    // The layer starts at x 0: a camera that went from 4 to 24 would leave it at 10.
    EXPECT_NEAR(hills[0].get<float>(), (camX - startX) / 2, 1e-3f);
    EXPECT_EQ(hills[1].get<float>(), 2);
    // 16:9 headless screen, orthographic size 8.
    EXPECT_NEAR(r["queries"][3]["value"][0].get<float>(), 16 * 16 / 9.0f, 1e-3f);
    EXPECT_NEAR(r["queries"][3]["value"][1].get<float>(), 16, 1e-3f);
    EXPECT_EQ(r.at("warnings").get<int>(), 0);
    EXPECT_EQ(r.at("errors").get<int>(), 0);
}

}  // namespace
