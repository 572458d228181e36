// One frame of each level with a scene, headless, while its played timeline
// (tests/app/levels/<scene>.txt) runs it as the level-run tests do: the hero
// running, shooting and jumping, the enemies, water, guns, pickups and
// heads-up of the scene all at work. Each run loads the level on a fresh
// runtime, plays the first frames untimed (the black start-up screen, the
// first loads) and times every later frame up to the timeline's last event,
// one frame an iteration.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "shell/LevelList.h"
#include "shell/LevelModel.h"

namespace {

// The content and the timelines beside this source: benches carry no source-folder setting.
const std::filesystem::path kSource = std::filesystem::path(__FILE__).parent_path().parent_path();
// Frames of 0.02 s played before the timing starts.
constexpr int kUntimedFrames = 300;
// The rows of the level table that have a scene.
constexpr int kRowsWithAScene = 15;

// A data folder of its own, so that the level's first launch writes no save
// file where the player keeps his.
class LevelFrameData {
public:
    LevelFrameData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platformer-level-frame-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        engine::Files::setDataDirectory(dir_);
    }
    ~LevelFrameData() {
        engine::Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

struct Level {
    std::string scene;
    InputScript timeline;
    int frames = 0;  // timed: from the end of the untimed frames to the timeline's last event
};

std::vector<Level>& levels() {
    static std::vector<Level> all;
    return all;
}

void BM_LevelFrame(benchmark::State& state, const Level* level) {
    engine::Log::setEcho(false);
    LevelFrameData data;
    {
        engine::Game game;
        engine::Content::setDirectory(kSource / "content");
        engine::Content::loadProjectSettings(game);
        engine::Input::feed(level->timeline.start);
        engine::SceneManager::current().load(level->scene);
        // The frame time the executable uses, so that the timeline plays the level as the tests see it.
        for (int i = 0; i < kUntimedFrames; ++i) game.step(engine::Screen::frameTime());
        for (auto _ : state) game.step(engine::Screen::frameTime());
        if (engine::SceneManager::current().activeSceneName() != level->scene)
            state.SkipWithError("the level was left before the timeline's end");
        engine::Content::setDirectory({});
    }
}

// Registered before main, one benchmark a level, each with its own count of timed frames.
const bool kRegistered = [] {
    for (int row = 0; row < kRowsWithAScene; ++row) {
        Level level;
        level.scene = LevelList::rigaIniziale(row)->levelNameScene;
        std::string error;
        auto script = readInputScript(kSource / "tests/app/levels" / (level.scene + ".txt"), error);
        if (!script) continue;  // named in the output by its absence; the tests report the file
        level.timeline = std::move(*script);
        double last = 0;
        for (const engine::InputEvent& e : level.timeline.start.events) last = std::max(last, e.time);
        // Up to a few frames before the last event, the end panel's menu button, which leaves the level.
        level.frames = static_cast<int>(std::floor((last - 0.1) / engine::Game::kFixedDeltaTime)) - kUntimedFrames;
        if (level.frames <= 0) continue;
        levels().push_back(std::move(level));
    }
    for (const Level& l : levels())
        benchmark::RegisterBenchmark(("BM_LevelFrame/" + l.scene).c_str(), BM_LevelFrame, &l)
            ->Iterations(l.frames)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
