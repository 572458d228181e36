// The built platformer, headless from the splash: the main menu's level
// section, chapter 1, level 1 into "Livello 16", a run to the level's end,
// and back to the menu through the pause panel's menu button. --scene
// starts in a named scene.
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

#include "TempFolder.h"

namespace {

const std::filesystem::path kMenuRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

// Real seconds at 0.02 s a frame. The splash opens the menu at 3 s on a
// 900 x 504 screen; the level opens 3 s of menu time (time scale 1.2) after
// its button; standing on the end spot opens the end panel about 4 s later,
// with the bonus panel over it; the end panel's menu button loads the menu.
constexpr const char* kMenuRunTimeline =
    "4.0 mouse 0 click 450 302 0.05\n"   // Levels
    "4.5 mouse 0 click 131 312 0.05\n"   // Chapter 1
    "5.0 mouse 0 click 131 212 0.05\n"   // level 1: Livello 16
    "9.0 key right press 2.6\n"          // run to the end of the level
    "17.0 mouse 0 click 640 175 0.05\n"  // the bonus panel's OK
    "19.0 mouse 0 click 455 161 0.05\n";  // the end panel's menu button

std::optional<nlohmann::json> menuRun(const TempFolder& dir, int frames, const std::string& extra = "") {
    dir.write("input.txt", kMenuRunTimeline);
    const std::filesystem::path report = dir / ("report" + std::to_string(frames) + ".json");
    const std::string cmd = "'" + kMenuRunBinary.string() + "' --headless --data '" +
                            (dir / ("data" + std::to_string(frames))).string() + "' --frames " +
                            std::to_string(frames) + " --input '" + (dir / "input.txt").string() + "' " + extra +
                            " --report '" + report.string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::ifstream in(report, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

TEST(MenuRun, FromTheSplashThroughTheMenuIntoLivello16ToItsEndAndBackToTheMenu) {
    if (!std::filesystem::exists(kMenuRunBinary)) GTEST_SKIP() << kMenuRunBinary << " is not built";
    TempFolder dir;
    const auto atTheEnd = menuRun(dir, 640, "--query Player:SceneObject.position --query Canvas/Text_red:Text.text");
    ASSERT_TRUE(atTheEnd);
    EXPECT_EQ(atTheEnd->at("activeScene"), "Livello 16");
    const double x = atTheEnd->at("queries").at(0).at("value").at(0).get<double>();
    EXPECT_GT(x, 38.5) << "stopped on the end spot";
    EXPECT_LT(x, 40.5);
    EXPECT_EQ(atTheEnd->at("queries").at(1).at("value"), "2") << "both red coins picked up";

    const auto ended = menuRun(dir, 800, "--query FineLivello:z_END_LEVEL.isEnter --query CanvasEndLevel:SceneObject.activeSelf");
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->at("queries").at(0).at("value"), true) << "the end spot finished the level";
    EXPECT_EQ(ended->at("queries").at(1).at("value"), true) << "the end panel is shown";

    const auto back = menuRun(dir, 2400);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("activeScene"), "MenuIniziale2");
    EXPECT_EQ(back->at("scenesLoaded"), nlohmann::json::parse(R"(["Splash", "MenuIniziale2", "Livello 16", "MenuIniziale2"])"));
    EXPECT_EQ(back->at("errors"), 0) << back->at("log").dump();
    EXPECT_EQ(back->at("warnings"), 0) << back->at("log").dump();
}

TEST(MenuRun, SceneStartsInTheNamedScene) {
    if (!std::filesystem::exists(kMenuRunBinary)) GTEST_SKIP() << kMenuRunBinary << " is not built";
    TempFolder dir;
    const auto run = menuRun(dir, 5, "--scene 'Livello 16'");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->at("scenesLoaded"), nlohmann::json::parse(R"(["Livello 16"])"));
    const auto unknown = menuRun(dir, 6, "--scene Nowhere");
    EXPECT_FALSE(unknown) << "an unknown first scene fails the run";
}
