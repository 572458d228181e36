// The built platformer, headless in the demo level: the pause key, the sound
// panel's music switch, resume, then pause again and the pause panel's menu
// button into the main menu.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "TempFolder.h"

namespace {

const std::filesystem::path kPauseRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

// Real seconds at 0.02 s a frame on the 1280 x 720 screen; the level's black
// warm-up screen takes the first 3.2 s. The pause panel sits in the middle:
// resume (500, 420), menu (780, 420), sound (500, 340); the sound panel over
// it: music (780, 380), back (640, 250).
constexpr const char* kPauseRunTimeline =
    "5.0 key p press 0.1\n"
    "6.0 mouse 0 click 500 340 0.05\n"   // sound
    "7.0 mouse 0 click 780 380 0.05\n"   // music off
    "8.0 mouse 0 click 640 250 0.05\n"   // back from the sound panel
    "9.0 mouse 0 click 500 420 0.05\n"   // resume
    "11.0 key p press 0.1\n"
    "12.0 mouse 0 click 780 420 0.05\n";  // back to the menu

std::optional<nlohmann::json> pauseRun(const TempFolder& dir, int frames, const std::string& queries) {
    dir.write("input.txt", kPauseRunTimeline);
    const std::filesystem::path report = dir / ("report" + std::to_string(frames) + ".json");
    const std::string cmd = "'" + kPauseRunBinary.string() + "' --headless --scene Arena --data '" +
                            (dir / ("data" + std::to_string(frames))).string() + "' --frames " + std::to_string(frames) +
                            " --input '" + (dir / "input.txt").string() + "' " + queries + " --report '" +
                            report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(report, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

TEST(PauseRun, MusicSwitchedOffResumedThenBackToTheMenuThroughThePausePanel) {
    if (!std::filesystem::exists(kPauseRunBinary)) GTEST_SKIP() << kPauseRunBinary << " is not built";
    TempFolder dir;
    const auto resumed = pauseRun(dir, 500,
                                  "--query Canvas/OnPauseGame/PanelSound/MusicOFF:SceneObject.activeSelf "
                                  "--query Canvas/OnPauseGame:SceneObject.activeSelf");
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->at("activeScene"), "Arena");
    EXPECT_EQ(resumed->at("queries").at(0).at("value"), true) << "the music switch shows off";
    EXPECT_EQ(resumed->at("queries").at(1).at("value"), false) << "resumed";
    EXPECT_GT(resumed->at("gameTime").get<double>(), 6) << "the game runs again";

    const auto back = pauseRun(dir, 900, "");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("activeScene"), "MenuIniziale2");
    EXPECT_EQ(back->at("scenesLoaded"), nlohmann::json::parse(R"(["Arena", "MenuIniziale2"])"));
    EXPECT_EQ(back->at("errors"), 0) << back->at("log").dump();
    EXPECT_EQ(back->at("warnings"), 0) << back->at("log").dump();
}
