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

#include "GameRun.h"
#include "TempFolder.h"

namespace {

const std::filesystem::path kMenuRunBinary = PLATFORMER_BINARY_DIR "/app/platformer";

// The splash opens the menu at 3 s on a 900 x 504 screen; Levels, Chapter 1
// and level 1 open "Livello 16", played by its own timeline to its end: the
// end panel's menu button loads the menu.
const std::string kMenuRunTimeline = std::string(gamerun::kMenuToFirstLevel) + gamerun::section("Livello 16", gamerun::kEndPanelMenuX);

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
    const std::string coins = "--query Canvas/Text:Text.text --query Canvas/Text_blue:Text.text --query Canvas/Text_red:Text.text";
    const auto atTheEnd = menuRun(dir, 5160, "--query Player:SceneObject.position " + coins);
    ASSERT_TRUE(atTheEnd);
    EXPECT_EQ(atTheEnd->at("activeScene"), "Livello 16");
    const double x = atTheEnd->at("queries").at(0).at("value").at(0).get<double>();
    EXPECT_GT(x, 960) << "stopped on the end spot";
    EXPECT_LT(x, 962);
    // Started alone, the level played by the same timeline has picked up the same coins by its stop.
    const gamerun::LevelPlays alone("Livello 16");
    const auto aloneAtTheEnd = alone(4760, {"Canvas/Text:Text.text", "Canvas/Text_blue:Text.text", "Canvas/Text_red:Text.text"});
    ASSERT_TRUE(aloneAtTheEnd);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(atTheEnd->at("queries").at(i + 1).at("value"), aloneAtTheEnd->at("queries").at(i).at("value")) << "coins " << i;
    EXPECT_NE(atTheEnd->at("queries").at(3).at("value"), "0") << "red coins picked up";

    const auto ended = menuRun(dir, 5360, "--query FineLivello:z_END_LEVEL.isEnter --query CanvasEndLevel:SceneObject.activeSelf");
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->at("queries").at(0).at("value"), true) << "the end spot finished the level";
    EXPECT_EQ(ended->at("queries").at(1).at("value"), true) << "the end panel is shown";

    const auto back = menuRun(dir, 5860);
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
