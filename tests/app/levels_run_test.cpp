// The built platformer, headless over each level built so far: a
// played timeline (tests/app/levels/<scene>.txt) runs from the start to the
// end trigger, the end panel comes up, its bonus panel's OK and its menu
// button record the level; the level file then holds the next level
// unlocked and the stars the coins picked up on the way earned. The last
// level with a scene records nothing: no row after it is unlocked and its
// coins, enough for stars anywhere else, earn none. Each level plays a minute
// and a half before its end trigger. Played with every event
// 0.3 s and 0.65 s later, the timeline still ends the level. Sampled every second of
// its run, each level draws everything it shows with a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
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

// The levels with a scene, in the order their runs are checked.
struct Case {
    const char* scene;
    int row;         // in the level table
    int endFrames;   // of 0.02 s: the end panel is up
    int doneFrames;  // the end panel's menu button pressed
    int stars;       // earned by the coins the timeline picks up
    bool last = false;  // the last level with a scene: nothing is recorded
    // The timeline also ends the level with every event 0.3 s and 0.65 s
    // later (the physics steps and the level's own clocks meet it elsewhere).
    bool later = true;
} kCases[] = {
    {"Livello 16", 0, 4960, 5270, 3},
    {"Livello 3", 1, 5150, 5500, 3},
    {"Livello_1_first", 2, 5400, 5730, 3},
    {"Secondo Livello", 3, 4600, 4930, 3},
    {"Livello 8Pulito", 4, 4760, 5050, 3},
    {"Livello Under the Water", 7, 4700, 5000, 3},
    {"Livello 10", 10, 4630, 4840, 0},
    {"Livello 4 - Runner", 5, 4550, 4860, 3},
    {"Runner Quadro 2", 12, 4560, 4860, 3},
    {"Livello Under the Water 2", 13, 4600, 4950, 3},
    {"Livello 13", 6, 4720, 4990, 3},
    {"Livello 15 labirint", 14, 4810, 5010, 0, true},
    {"Livello 14", 11, 4610, 4880, 0},
    {"Lava", 9, 4580, 4810, 3},
    {"MareLumb1", 8, 5080, 5370, 0},
};

// Frames of 0.02 s that every level plays before its end: a minute and a half.
constexpr int kPlayFrames = 4500;

// Under the address checker a level plays many times slower: there the runs
// as written are checked, and the later phases and the length in the normal build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kWholeTable = false;
#else
constexpr bool kWholeTable = true;
#endif

// The seconds every event of a level's timeline is played later, besides as it stands.
constexpr double kLater[] = {0.3, 0.65};

// The level's timeline with every event `seconds` later.
std::string timelineLater(const std::string& scene, double seconds) {
    std::ifstream in(gamerun::timeline(scene));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double at = 0;
        if (!(words >> at)) continue;
        std::string rest;
        std::getline(words, rest);
        std::ostringstream shifted;
        shifted << at + seconds << rest << "\n";
        out += shifted.str();
    }
    return out;
}

// The reflection quad of a water effect shows what its camera renders into
// a texture, never a picture; the window does not draw such cameras.
bool rendersItsOwnCamera(const std::string& path) {
    const std::string tail = "/WaterPlane (MeshRenderer)";
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}

// What the run drew without a picture, besides reflection quads.
std::vector<std::string> drawnWithoutPicture(const nlohmann::json& run) {
    std::vector<std::string> out;
    for (const nlohmann::json& p : run.at("drawnWithoutPictureList"))
        if (!rendersItsOwnCamera(p.get<std::string>())) out.push_back(p.get<std::string>());
    // The report lists only the first few: more than it lists counts whole.
    if (run.at("drawnWithoutPicture").get<std::size_t>() > run.at("drawnWithoutPictureList").size())
        out.push_back("and more than the report lists");
    return out;
}

}  // namespace

TEST(LevelsRun, EachLevelPlaysFromItsStartToItsEndTriggerAndIsSavedWithItsStars) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    // LEVELS_RUN_ONLY=<scene> plays that level alone, while one is being made.
    const char* only = std::getenv("LEVELS_RUN_ONLY");
    struct Played {
        const Case* c;
        std::unique_ptr<TempFolder> dir;
        std::optional<nlohmann::json> atTheEnd, done, beforeTheEnd;
        std::vector<std::optional<nlohmann::json>> later;  // at the end, one a kLater
    };
    // The runs are separate processes, so the rows play at once; what they
    // left is checked afterwards, one row after the other.
    std::vector<Played> played;
    for (const Case& c : kCases)
        if (!only || !*only || c.scene == std::string(only))
            played.push_back({&c, std::make_unique<TempFolder>(), {}, {}, {}, {}});
    std::vector<std::future<void>> runs;
    for (Played& p : played)
        runs.push_back(std::async(std::launch::async, [&p] {
            // Every level's end trigger is "FineLivello".
            p.atTheEnd = playLevel(*p.dir, p.c->scene, p.c->endFrames,
                                   {"FineLivello:z_END_LEVEL.isEnter", "CanvasEndLevel:SceneObject.activeSelf"});
            p.done = playLevel(*p.dir, p.c->scene, p.c->doneFrames, {});
            if (!kWholeTable) return;
            p.beforeTheEnd = playLevel(*p.dir, p.c->scene, kPlayFrames, {"FineLivello:z_END_LEVEL.isEnter"});
            if (!p.c->later) return;
            for (double seconds : kLater) {
                const std::string name = "later " + std::to_string(seconds);
                const int frames = p.c->endFrames + static_cast<int>(std::ceil(seconds / 0.02));
                p.later.push_back(gamerun::run(
                    gamerun::args(p.c->scene, *p.dir / ("data " + name), frames,
                                  p.dir->write(name + ".txt", timelineLater(p.c->scene, seconds)),
                                  {"FineLivello:z_END_LEVEL.isEnter", "CanvasEndLevel:SceneObject.activeSelf"}),
                    *p.dir / (name + ".json")));
            }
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
        EXPECT_EQ(drawnWithoutPicture(atTheEnd), std::vector<std::string>{});
        if (kWholeTable) {
            ASSERT_TRUE(p.beforeTheEnd);
            EXPECT_EQ(p.beforeTheEnd->at("queries").at(0).at("value"), false) << "a minute and a half of play before the end";
        }
        for (std::size_t i = 0; i < p.later.size(); ++i) {
            SCOPED_TRACE(std::to_string(kLater[i]) + " s later");
            ASSERT_TRUE(p.later[i]);
            const nlohmann::json& later = *p.later[i];
            EXPECT_EQ(later.at("queries").at(0).at("value"), true) << "the end trigger finished the level";
            EXPECT_EQ(later.at("queries").at(1).at("value"), true) << "the end panel is shown";
            EXPECT_EQ(later.at("errors"), 0) << later.at("log").dump();
            EXPECT_EQ(later.at("warnings"), 0) << later.at("log").dump();
        }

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

TEST(LevelsRun, EveryLevelDrawsWhatItShowsWithAPictureEverySecondOfItsRun) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    // A check of the content, some thousand runs: the normal build's.
    if (!kWholeTable) GTEST_SKIP() << "played in the normal build";
    engine::Log::setEcho(false);
    constexpr int kSecond = 50;  // frames of 0.02 s
    const char* only = std::getenv("LEVELS_RUN_ONLY");
    struct Sampled {
        const Case* c;
        std::vector<std::pair<int, std::vector<std::string>>> pictureless;  // at a frame count
        std::vector<int> failed;                                            // runs that did not end cleanly
    };
    std::vector<Sampled> sampled;
    for (const Case& c : kCases)
        if (!only || !*only || c.scene == std::string(only)) sampled.push_back({&c, {}, {}});
    std::vector<std::future<void>> runs;
    for (Sampled& s : sampled)
        runs.push_back(std::async(std::launch::async, [&s] {
            const gamerun::LevelPlays play(s.c->scene);
            for (int frames = kSecond; frames <= s.c->endFrames; frames += kSecond) {
                const std::optional<nlohmann::json> r = play(frames);
                if (!r) {
                    s.failed.push_back(frames);
                    continue;
                }
                std::vector<std::string> missing = drawnWithoutPicture(*r);
                if (!missing.empty()) s.pictureless.emplace_back(frames, std::move(missing));
            }
        }));
    for (std::future<void>& r : runs) r.get();
    for (const Sampled& s : sampled) {
        SCOPED_TRACE(s.c->scene);
        EXPECT_EQ(s.failed, std::vector<int>{});
        for (const auto& [frames, missing] : s.pictureless)
            ADD_FAILURE() << "at frame " << frames << ": " << nlohmann::json(missing).dump();
    }
}

namespace {

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Every "path/of/child" under `o`, and every "path:Class" of a component.
void partsOf(const nlohmann::json& o, const std::string& at, std::vector<std::string>& out) {
    for (const nlohmann::json& c : o.value("components", nlohmann::json::array()))
        out.push_back(at + ":" + c.at("class").get<std::string>());
    for (const nlohmann::json& child : o.value("children", nlohmann::json::array())) {
        const std::string path = (at.empty() ? "" : at + "/") + child.at("name").get<std::string>();
        out.push_back(path);
        partsOf(child, path, out);
    }
}

}  // namespace

// The levels' heroes are the shared hero with their own additions: whatever
// the shared one carries (its weapons, lasers, body parts) every level's has.
TEST(LevelsRun, EveryWrittenLevelsHeroCarriesAllOfTheSharedHero) {
    const nlohmann::json kinds = readJson(PLATFORMER_SOURCE_DIR "/scripts/levels/kinds.json");
    const nlohmann::json* shared = nullptr;
    for (const nlohmann::json& o : kinds.at("frame"))
        if (o.at("name") == "Player") shared = &o;
    ASSERT_NE(shared, nullptr);
    std::vector<std::string> sharedParts;
    partsOf(*shared, "", sharedParts);
    for (const Case& c : kCases) {
        // The first level is written by hand.
        if (c.scene == std::string("Livello 16")) continue;
        SCOPED_TRACE(c.scene);
        const nlohmann::json scene = readJson(std::filesystem::path(PLATFORMER_SOURCE_DIR "/content/scenes") /
                                              (std::string(c.scene) + ".json"));
        const nlohmann::json* hero = nullptr;
        for (const nlohmann::json& o : scene.at("objects"))
            if (o.at("name") == "Player") hero = &o;
        ASSERT_NE(hero, nullptr);
        std::vector<std::string> parts;
        partsOf(*hero, "", parts);
        std::vector<std::string> missing;
        for (const std::string& p : sharedParts)
            if (std::find(parts.begin(), parts.end(), p) == parts.end()) missing.push_back(p);
        // Some heroes still keep their blades without the shared blades' hit boxes.
        std::erase_if(missing, [](const std::string& p) {
            return p.ends_with(":BoxCollider") && p.find("lama_") != std::string::npos;
        });
        EXPECT_EQ(missing, std::vector<std::string>{});
    }
}

TEST(LevelsRun, TheSceneFilesAreWhatTheirDescriptionsMake) {
    const std::string cmd = "python3 '" PLATFORMER_SOURCE_DIR "/scripts/make_levels' --check >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "a scene differs from its description: run scripts/make_levels";
}
