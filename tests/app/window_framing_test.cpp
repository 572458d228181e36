// Every level in a window, as a player sees it at a few moments of its played
// timeline: the hero stands at least a tenth of the screen tall, the ground
// is in view when the loading screen lifts, no picture after the first second
// is one flat colour, and the background layers leave no gap through which the camera's
// clear colour (the void behind the world) shows.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/bmp_picture.h"
#include "GameRun.h"
#include "TempFolder.h"
#include "VirtualDisplay.h"

namespace window_framing {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int kWidth = 1280, kHeight = 720;
// The loading screen has just lifted.
constexpr int kStartFrame = 175;

struct Level {
    const char* scene;
    int endFrames;        // of 0.02 s: the end trigger is reached
    bool runner = false;  // the hero runs on his own: left alone he soon falls
};

const Level kLevels[] = {
    {"Livello 16", 4960},
    {"Livello 3", 5150},
    {"Livello_1_first", 5400},
    {"Secondo Livello", 4600},
    {"Livello 8Pulito", 4760},
    {"Livello Under the Water", 4700},
    {"Livello 10", 4630},
    {"Livello 4 - Runner", 4550, true},
    {"Runner Quadro 2", 4560, true},
    {"Livello Under the Water 2", 4600},
    {"Livello 13", 4720},
    {"Livello 15 labirint", 4810},
    {"Livello 14", 4610},
    {"Lava", 4580},
    {"MareLumb1", 5080},
};

const std::vector<std::string> kQueries = {
    "Main Camera:Camera.orthographicSize", "Main Camera:SceneObject.position", "Main Camera:Camera.backgroundColor",
    "Player:SceneObject.position",         "Player:BoxCollider.size",         "Player:SceneObject.localScale",
    "Player:CharacterMove.gioco_palla_UpDown",
};

struct Sample {
    int frames = 0;
    std::optional<Bmp> picture;
    std::optional<Json> report;
};

std::string quoted(const std::string& s) { return "'" + s + "'"; }

// `frames` frames of the level in a window on the display, played by its timeline, the last saved.
Sample shoot(const VirtualDisplay& display, const TempFolder& dir, const std::string& scene, int frames) {
    Sample s;
    s.frames = frames;
    const std::string name = std::to_string(frames);
    const fs::path shot = dir / (name + ".bmp"), report = dir / (name + ".json");
    std::string cmd = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + display.name() +
                      " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                      quoted(gamerun::kGame.string()) + " --scene " + quoted(scene) + " --data " +
                      quoted((dir / ("data" + name)).string()) + " --frames " + name + " --input " +
                      quoted(gamerun::timeline(scene).string()) + " --screenshot " + quoted(shot.string()) +
                      " --report " + quoted(report.string());
    for (const std::string& q : kQueries) cmd += " --query " + quoted(q);
    cmd += " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return s;
    std::ifstream in(report, std::ios::binary);
    s.report = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    s.picture = readBmp(shot);
    return s;
}

const Json& answer(const Json& report, std::size_t i) { return report.at("queries").at(i).at("value"); }

int channel(std::uint32_t c, int shift) { return static_cast<int>(c >> shift & 255); }

// The share of the pixels, every 4th each way, that are the clear colour give or take rounding.
double clearColourShare(const Bmp& b, const Json& clear) {
    const int r = static_cast<int>(std::lround(clear.at(0).get<double>() * 255));
    const int g = static_cast<int>(std::lround(clear.at(1).get<double>() * 255));
    const int bl = static_cast<int>(std::lround(clear.at(2).get<double>() * 255));
    int n = 0;
    for (int y = 0; y < b.height; y += 4)
        for (int x = 0; x < b.width; x += 4) {
            const std::uint32_t c = b.at(x, y);
            if (std::abs(channel(c, 16) - r) + std::abs(channel(c, 8) - g) + std::abs(channel(c, 0) - bl) <= 3) ++n;
        }
    return static_cast<double>(n) / ((b.width / 4) * (b.height / 4));
}

int distinctColours(const Bmp& b) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < b.height; y += 8)
        for (int x = 0; x < b.width; x += 8) seen.insert(b.at(x, y) & 0xF0F0F0u);
    return static_cast<int>(seen.size());
}

class WindowFraming : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
        if (display_.name().empty()) GTEST_SKIP() << "no virtual display: " << display_.error();
    }
    VirtualDisplay display_{kWidth, kHeight};
};

TEST_F(WindowFraming, EveryLevelFramesItsHeroLargeOnGroundOverACoveringBackground) {
    const char* only = std::getenv("LEVELS_RUN_ONLY");
    struct Shots {
        const Level* level;
        std::unique_ptr<TempFolder> dir;
        std::vector<Sample> samples;  // the start and half way
        std::optional<Json> spawn;    // headless, the first frame
        std::optional<Json> start;    // headless, as the loading screen lifts, with no key pressed
    };
    std::vector<Shots> all;
    for (const Level& l : kLevels)
        if (!only || !*only || l.scene == std::string(only)) all.push_back({&l, std::make_unique<TempFolder>(), {}, {}, {}});
    // The runs are separate processes on one display, so the levels play at once.
    std::vector<std::future<void>> runs;
    for (Shots& s : all)
        runs.push_back(std::async(std::launch::async, [&s, this] {
            for (int frames : {kStartFrame, s.level->endFrames / 2})
                s.samples.push_back(shoot(display_, *s.dir, s.level->scene, frames));
            s.spawn = gamerun::played(s.level->scene, s.dir->path(), 1, kQueries);
            s.start = gamerun::run(gamerun::args(s.level->scene, *s.dir / "data alone", kStartFrame, "", kQueries),
                                   *s.dir / "alone.json");
        }));
    for (std::future<void>& r : runs) r.get();

    for (const Shots& s : all) {
        SCOPED_TRACE(s.level->scene);
        for (const Sample& sample : s.samples) {
            SCOPED_TRACE("frame " + std::to_string(sample.frames));
            ASSERT_TRUE(sample.report && sample.picture) << "the run did not end cleanly";
            const Json& r = *sample.report;
            const Bmp& b = *sample.picture;
            ASSERT_EQ(b.width, kWidth);
            const double size = answer(r, 0).get<double>();
            const double heroHeight = answer(r, 4).at(1).get<double>() * answer(r, 5).at(1).get<double>();
            // The ball game shows the hero rolled up as a ball at its own wide zoom.
            if (!answer(r, 6).get<bool>()) {
                EXPECT_GE(heroHeight / (2 * size), 0.1) << "the hero is " << heroHeight << " of a view " << 2 * size << " high";
            }
            EXPECT_GT(distinctColours(b), 12) << "the picture is one flat colour";
            // A stray pixel of the same colour is no gap.
            EXPECT_LT(clearColourShare(b, answer(r, 2)), 0.002) << "the void shows through the background";
        }
        // When the loading screen lifts the camera shows the hero and reaches
        // down to the ground he was set on: with no key pressed, or in a runner
        // level (where the hero left alone falls) as the timeline plays it.
        ASSERT_FALSE(s.samples.empty());
        ASSERT_TRUE(s.samples[0].report && s.spawn && s.start);
        const Json& start = s.level->runner ? *s.samples[0].report : *s.start;
        const double size = answer(start, 0).get<double>(), aspect = static_cast<double>(kWidth) / kHeight;
        const Json &camera = answer(start, 1), &hero = answer(start, 3);
        EXPECT_LT(std::abs(hero.at(0).get<double>() - camera.at(0).get<double>()), size * aspect) << "the hero is out of view";
        EXPECT_LT(std::abs(hero.at(1).get<double>() - camera.at(1).get<double>()), size) << "the hero is out of view";
        const double ground = answer(*s.spawn, 3).at(1).get<double>() - answer(*s.spawn, 4).at(1).get<double>() / 2;
        EXPECT_LT(camera.at(1).get<double>() - size, ground) << "the ground under the hero's start is out of view";
    }
}

}  // namespace window_framing
