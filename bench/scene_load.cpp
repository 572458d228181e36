// Loading a scene of many sprite objects: the time per object should not grow
// with the size of the scene. And the frame of a scene of sprites.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// A content folder with a project and one scene of `count` sprite objects
// spread along a level, removed at the end.
class SpriteScene {
public:
    explicit SpriteScene(int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "platformer-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "scenes");
        std::ofstream(dir_ / "project.json") << R"({"buildScenes": ["Sprites"]})";
        std::ofstream scene(dir_ / "scenes/Sprites.json");
        scene << R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},)"
              << R"( "components": [{"class": "Camera", "fields": {"orthographic": true}}]})";
        for (int i = 0; i < count; ++i)
            scene << R"(, {"name": "s)" << i << R"(", "transform": {"position": [)" << (i % 1000) * 2 << ", "
                  << (i / 1000) % 10 << R"(]}, "components": [{"class": "SpriteRenderer", "fields": {"sortingOrder": )"
                  << i % 7 << "}}]}";
        scene << "]}";
    }
    ~SpriteScene() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace

static void BM_LoadSpriteScene(benchmark::State& state) {
    Log::setEcho(false);
    const auto count = static_cast<int>(state.range(0));
    SpriteScene files(count);
    Content::setDirectory(files.path());
    {
        Game game;
        if (!Content::loadProjectSettings(game)) state.SkipWithError("no project settings");
        for (auto _ : state) {
            game.module<SceneManager>().load("Sprites");
            game.step(1 / 60.f);  // the swap, then the first visibility test
        }
    }
    Content::setDirectory({});
    state.counters["perObject"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadSpriteScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The visibility test of a frame over a loaded scene of sprites, the camera
// still or moving (when every renderer is tested again).
static void BM_FrameOfSpriteScene(benchmark::State& state, bool cameraMoves) {
    Log::setEcho(false);
    Game game;
    auto* camera = game.createObject("Main Camera")->addComponent<Camera>();
    camera->orthographic = true;
    camera->object().setPosition({0, 0, -10});
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = 32;
    auto sprite = Sprite::create(texture, {0, 0, 32, 32});
    for (int i = 0; i < state.range(0); ++i) {
        SceneObject* o = game.createObject("s" + std::to_string(i));
        o->setPosition({static_cast<float>(i % 100) - 50, static_cast<float>(i / 100) - 5, 0});
        o->addComponent<SpriteRenderer>()->sprite = sprite;
    }
    game.step(1 / 60.f);
    float x = 0;
    for (auto _ : state) {
        if (cameraMoves) camera->object().setPosition({x += 0.01f, 0, -10});
        game.step(1 / 60.f);
    }
}
BENCHMARK_CAPTURE(BM_FrameOfSpriteScene, still, false)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameOfSpriteScene, cameraMoving, true)->Arg(1000)->Unit(benchmark::kMicrosecond);
