// The built platformer, headless over each level built so far: a
// played timeline (tests/app/levels/<scene>.txt) runs from the start to the
// end trigger, the end panel comes up, its bonus panel's OK and its menu
// button record the level; the level file then holds the next level
// unlocked and the stars the coins picked up on the way earned. The last
// level with a scene records nothing: no row after it is unlocked and its
// coins, enough for stars anywhere else, earn none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

#include "GameRun.h"
#include "SavedLevels.h"
#include "TempFolder.h"

namespace {

std::optional<nlohmann::json> playLevel(const TempFolder& dir, const std::string& scene, int frames,
                                        const std::vector<std::string>& queries) {
    return gamerun::run(gamerun::args(scene, dir / "data", frames, gamerun::timeline(scene), queries),
                        dir / (scene + std::to_string(frames) + ".json"));
}

}  // namespace

TEST(LevelsRun, EachLevelPlaysFromItsStartToItsEndTriggerAndIsSavedWithItsStars) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    struct Case {
        const char* scene;
        int row;         // in the level table
        int endFrames;   // of 0.02 s: the end panel is up
        int doneFrames;  // the end panel's menu button pressed
        int stars;       // earned by the coins the timeline picks up
        bool last = false;  // the last level with a scene: nothing is recorded
    } cases[] = {
        {"Livello 16", 0, 500, 700, 1},
        {"Livello 3", 1, 2980, 3230, 3},
        {"Livello_1_first", 2, 1220, 1420, 3},
        {"Secondo Livello", 3, 1800, 2020, 3},
        {"Livello 8Pulito", 4, 1700, 1950, 3},
        {"Livello Under the Water", 7, 600, 850, 0},
        {"Livello 10", 10, 2320, 2470, 0},
        {"Livello 4 - Runner", 5, 2760, 3010, 3},
        {"Runner Quadro 2", 12, 3360, 3610, 3},
        {"Livello Under the Water 2", 13, 2300, 2500, 1},
        {"Livello 13", 6, 2815, 2965, 2},
        {"Livello 15 labirint", 14, 2880, 3080, 0, true},
        {"Livello 14", 11, 2230, 2450, 0},
        {"Lava", 9, 2560, 2750, 3},
        {"MareLumb1", 8, 2560, 2850, 0},
    };
    // LEVELS_RUN_ONLY=<scene> plays that level alone, while one is being made.
    const char* only = std::getenv("LEVELS_RUN_ONLY");
    struct Played {
        const Case* c;
        std::unique_ptr<TempFolder> dir;
        std::optional<nlohmann::json> atTheEnd, done;
    };
    // The runs are separate processes, so the rows play at once; what they
    // left is checked afterwards, one row after the other.
    std::vector<Played> played;
    for (const Case& c : cases)
        if (!only || !*only || c.scene == std::string(only)) played.push_back({&c, std::make_unique<TempFolder>(), {}, {}});
    std::vector<std::future<void>> runs;
    for (Played& p : played)
        runs.push_back(std::async(std::launch::async, [&p] {
            // Every level's end trigger is "FineLivello".
            p.atTheEnd = playLevel(*p.dir, p.c->scene, p.c->endFrames,
                                   {"FineLivello:z_END_LEVEL.isEnter", "CanvasEndLevel:SceneObject.activeSelf"});
            p.done = playLevel(*p.dir, p.c->scene, p.c->doneFrames, {});
        }));
    for (std::future<void>& r : runs) r.get();

    for (const Played& p : played) {
        const Case& c = *p.c;
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(p.atTheEnd);
        const nlohmann::json& atTheEnd = *p.atTheEnd;
        EXPECT_EQ(atTheEnd.at("activeScene"), c.scene);
        EXPECT_EQ(atTheEnd.at("queries").at(0).at("value"), true) << "the end trigger finished the level";
        EXPECT_EQ(atTheEnd.at("queries").at(1).at("value"), true) << "the end panel is shown";
        EXPECT_EQ(atTheEnd.at("errors"), 0) << atTheEnd.at("log").dump();
        EXPECT_EQ(atTheEnd.at("warnings"), 0) << atTheEnd.at("log").dump();
        EXPECT_EQ(atTheEnd.at("drawnWithoutPicture"), 0) << atTheEnd.at("drawnWithoutPictureList").dump();

        ASSERT_TRUE(p.done);
        EXPECT_EQ(p.done->at("errors"), 0) << p.done->at("log").dump();
        EXPECT_EQ(p.done->at("warnings"), 0) << p.done->at("log").dump();
        const std::vector<SavedLevel> rows = savedLevels(*p.dir / "data");
        auto row = [&rows](int i) { return i < static_cast<int>(rows.size()) ? rows[i] : SavedLevel{}; };
        EXPECT_EQ(row(c.row).stars, c.stars);
        if (c.last)
            EXPECT_FALSE(row(c.row + 1).complete) << "the last level unlocks nothing";
        else
            EXPECT_TRUE(row(c.row + 1).complete) << "the next level is unlocked";
    }
}

TEST(LevelsRun, TheSceneFilesAreWhatTheirDescriptionsMake) {
    const std::string cmd = "python3 '" PLATFORMER_SOURCE_DIR "/scripts/make_levels' --check >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "a scene differs from its description: run scripts/make_levels";
}
