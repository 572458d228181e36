// One frame of a real level, headless: the hero standing at the start, the
// enemies, guns, pickups and heads-up of the scene all running.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/content.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace {

const char* const kBenchLevels[] = {"Livello 16", "Livello 3", "Livello_1_first", "Secondo Livello", "Livello 8Pulito"};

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

}  // namespace

static void BM_LevelFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    const std::string scene = kBenchLevels[state.range(0)];
    LevelFrameData data;
    {
        engine::Game game;
        // The content beside this source: benches carry no source-folder setting.
        engine::Content::setDirectory(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
        engine::Content::loadProjectSettings(game);
        engine::SceneManager::current().load(scene);
        // Past the black start-up screen, the level running.
        for (int i = 0; i < 250; ++i) game.step(0.02f);
        for (auto _ : state) game.step(0.02f);
        state.SetLabel(scene);
        engine::Content::setDirectory({});
    }
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
