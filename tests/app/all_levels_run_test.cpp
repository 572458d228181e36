// The built platformer, headless, in one run from a first launch: the splash,
// the menu into the first level, then the levels of the level table in their
// order, each played by its own timeline and left by its end panel's
// next-level button, the last by its menu button. The timelines are made on
// levels started alone; from "Lava" on they are too tight for what a level
// inherits from the one before (the phase of the physics steps, the time scale
// of its first frame), so the run plays the first nine.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "shell/LevelList.h"
#include "shell/LevelModel.h"
#include "shell/save/Save_Load.h"

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAllLevelsBinary = PLATFORMER_BINARY_DIR "/app/platformer";
const fs::path kAllLevelsTimelines = PLATFORMER_SOURCE_DIR "/tests/app/levels";

// A level's played timeline as a section of the run: its last line (the end
// panel's menu button, at 455 161) becomes a click at `buttonX` at that time.
std::string allLevelsSection(const std::string& scene, int buttonX) {
    std::ifstream in(kAllLevelsTimelines / (scene + ".txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    std::string out = "scene " + scene + "\n";
    if (lines.empty()) return out;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) out += lines[i] + "\n";
    std::istringstream last(lines.back());
    std::string time;
    last >> time;
    return out + time + " mouse 0 click " + std::to_string(buttonX) + " 161 0.05\n";
}

}  // namespace

TEST(AllLevelsRun, TheFirstNineLevelsInTheOrderOfTheTableFromAFirstLaunch) {
    if (!fs::exists(kAllLevelsBinary)) GTEST_SKIP() << kAllLevelsBinary << " is not built";
    engine::Log::setEcho(false);
    std::vector<std::string> scenes;
    for (int row = 0; row < 9; ++row) scenes.push_back(LevelList::rigaIniziale(row)->levelNameScene);

    std::string timeline =
        "4.0 mouse 0 click 450 302 0.05\n"   // Levels
        "4.5 mouse 0 click 131 242 0.05\n"   // Chapter 1
        "5.0 mouse 0 click 131 142 0.05\n";  // level 1
    for (std::size_t i = 0; i < scenes.size(); ++i)
        timeline += allLevelsSection(scenes[i], i + 1 < scenes.size() ? 825 : 455);

    TempFolder dir;
    const fs::path input = dir.write("all.txt", timeline);
    const fs::path report = dir / "all.json";
    const std::string cmd = "'" + kAllLevelsBinary.string() + "' --headless --data '" + (dir / "data").string() +
                            "' --frames 60000 --input '" + input.string() + "' --report '" + report.string() +
                            "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(report, std::ios::binary);
    const auto run = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));

    nlohmann::json expected = {"Splash", "MenuIniziale2"};
    for (const std::string& s : scenes) expected.push_back(s);
    expected.push_back("MenuIniziale2");
    EXPECT_EQ(run.at("scenesLoaded"), expected);
    EXPECT_EQ(run.at("inputEventsPending"), 0) << "every level's timeline was played";
    EXPECT_EQ(run.at("errors"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("warnings"), 0) << run.at("log").dump();

    // Every row after the first, and the one after the last played, was opened
    // by the one before it.
    engine::Files::setDataDirectory(dir / "data");
    {
        engine::Game reader;
        LevelList* table = LevelList::getInstance();
        table->listLevel.clear();
        Save_Load::getInstance()->LoadLevel();
        ASSERT_GE(table->listLevel.size(), scenes.size());
        for (std::size_t row = 0; row <= scenes.size(); ++row) {
            SCOPED_TRACE(row);
            EXPECT_TRUE(table->listLevel[row]->complete);
        }
        table->listLevel.clear();
    }
    engine::Files::setDataDirectory({});
}
