// The built platformer, headless, in one run from a first launch: the splash,
// the menu into the first level, then the levels of the level table in their
// order, each played by its own timeline and left by its end panel's
// next-level button, the last by its menu button. Each level thus starts with
// what the one before leaves it (the phase of the physics steps, the time
// scale of its first frame), not as it does alone in the level-run table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "shell/LevelList.h"
#include "shell/LevelModel.h"

#include "GameRun.h"
#include "SavedLevels.h"
#include "TempFolder.h"

TEST(AllLevelsRun, EveryLevelInTheOrderOfTheTableFromAFirstLaunch) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    // The rows of the table that have a scene; the last of them records nothing.
    constexpr int kRowsWithAScene = 15;
    std::vector<std::string> scenes;
    for (int row = 0; row < kRowsWithAScene; ++row) scenes.push_back(LevelList::rigaIniziale(row)->levelNameScene);

    std::string timeline = gamerun::kMenuToFirstLevel;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const bool last = i + 1 == scenes.size();
        timeline += gamerun::section(scenes[i], last ? gamerun::kEndPanelMenuX : gamerun::kEndPanelNextX);
    }

    TempFolder dir;
    // Room for every level's minute and a half and more; the frames after the
    // last level's menu button are the menu standing still.
    const auto played =
        gamerun::run(gamerun::args("", dir / "data", 120000, dir.write("all.txt", timeline)), dir / "all.json");
    ASSERT_TRUE(played);
    const nlohmann::json& run = *played;

    nlohmann::json expected = {"Splash", "MenuIniziale2"};
    for (const std::string& s : scenes) expected.push_back(s);
    expected.push_back("MenuIniziale2");
    EXPECT_EQ(run.at("scenesLoaded"), expected);
    EXPECT_EQ(run.at("inputEventsPending"), 0) << "every level's timeline was played";
    EXPECT_EQ(run.at("errors"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("warnings"), 0) << run.at("log").dump();

    // Every row after the first was opened by the one before it.
    const std::vector<SavedLevel> rows = savedLevels(dir / "data");
    ASSERT_GE(rows.size(), scenes.size());
    for (std::size_t row = 0; row < scenes.size(); ++row) {
        SCOPED_TRACE(scenes[row]);
        EXPECT_TRUE(rows[row].complete);
    }
}
