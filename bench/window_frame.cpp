// One frame of a level in a window at 1920 x 1080, as a player's frame goes:
// the game step, the drawing of every camera and the UI, and the present,
// with 5,000 particles alive in view. Needs a display (DISPLAY, e.g. Xvfb
// :62 -screen 0 1920x1080x24); the canvas is the one the game's window
// takes, named in the label (SDL_RENDER_DRIVER picks SDL's renderer, to compare).
// Frame-time percentiles come as counters in milliseconds, with the average
// step, draw and present, and cpu_ms: every thread's time a frame, which
// tells the drawing's cost apart from a busy machine's waits.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/gl_copy.h"
#include "app/window_canvas.h"
#include "app/scene_drawer.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"

namespace {

// The levels with the most renderers where the hero, left alone, lives on
// (in the runners he falls and the clock stops under the restart panel),
// and one with sky, clouds and sun.
const char* const kWindowLevels[] = {"Livello 15 labirint", "Lava", "Livello 13"};
constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kParticles = 5000;

class WindowFrameData {
public:
    WindowFrameData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "platformer-window-frame-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        dir_ = pattern;
        engine::Files::setDataDirectory(dir_);
    }
    ~WindowFrameData() {
        engine::Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

double percentile(std::vector<double> v, double share) {
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(std::max(1.0, std::ceil(share * static_cast<double>(v.size())))) - 1;
    return v[std::min(i, v.size() - 1)];
}

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

static void BM_WindowFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: set DISPLAY (Xvfb -screen 0 1920x1080x24)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    GlCopy::prepareWindow();  // as the game's window asks
    SDL_Window* window = SDL_CreateWindow("window frame", 0, 0, kWidth, kHeight, 0);
    std::string why = window ? std::string() : std::string(SDL_GetError());
    std::unique_ptr<WindowCanvas> canvas = window ? WindowCanvas::open(window, why) : nullptr;
    if (!canvas) {
        state.SkipWithError(why.c_str());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    const std::string scene = kWindowLevels[state.range(0)];
    WindowFrameData data;
    std::vector<double> times;
    {
        engine::Game game;
        engine::Screen::setDisplay(kWidth, kHeight, 60);
        engine::Content::setDirectory(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
        engine::Content::loadProjectSettings(game);
        engine::SceneManager::current().load(scene);
        for (int i = 0; i < 250; ++i) game.step(0.02f);  // past the black start-up screen
        // A fountain that keeps 5,000 particles out, kept before the camera so it stays in view.
        engine::SceneObject* fx = game.createObject("fontana");
        fx->setActive(false);
        auto* ps = fx->addComponent<engine::ParticleSystem>();
        ps->maxParticles = kParticles;
        ps->startLifetime = 4;
        ps->rateOverTime = 2 * kParticles / ps->startLifetime;  // the pool stays full, dropping its oldest
        ps->startSpeed = 2;
        ps->startSize = 0.3f;
        ps->shapeRadius = 3;
        ps->gravityModifier = 0.05f;
        ps->startColor = {1, 0.8f, 0.3f, 0.8f};
        ps->colorAtEnd = {1, 1, 1, 0};
        fx->setActive(true);
        auto step = [&] {
            if (engine::Camera* cam = engine::Camera::main()) fx->setPosition(cam->object().position() + engine::Vector3{0, 0, 10});
            game.step(0.02f);
        };
        SceneDrawer drawer(canvas->canvas());
        for (int i = 0; i < 300; ++i) step();
        for (int i = 0; i < 30; ++i) {  // pictures decoded, caches warm
            step();
            canvas->beginFrame();
            drawer.draw();
            canvas->present();
        }
        long long drawn = 0;
        double stepMs = 0, drawMs = 0, presentMs = 0;
        const double cpuStart = processCpuMs();
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            auto a = std::chrono::steady_clock::now();
            step();
            auto b = std::chrono::steady_clock::now();
            canvas->beginFrame();
            drawer.draw();
            auto c = std::chrono::steady_clock::now();
            canvas->present();
            auto d = std::chrono::steady_clock::now();
            stepMs += std::chrono::duration<double, std::milli>(b - a).count();
            drawMs += std::chrono::duration<double, std::milli>(c - b).count();
            presentMs += std::chrono::duration<double, std::milli>(d - c).count();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            drawn = drawer.stats().particles;
        }
        const double frames = static_cast<double>(std::max<std::size_t>(1, times.size()));
        // Every thread's time, the canvas's own threads included: what the frame
        // costs a loaded machine, however its work is spread.
        state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / frames;
        // Where the frame's time goes, on average: the game step, the drawer
        // handing its draws to the canvas, and the present, which waits for
        // the canvas's threads to finish the picture and shows it.
        state.counters["step_ms"] = stepMs / frames;
        state.counters["draw_ms"] = drawMs / frames;
        state.counters["present_ms"] = presentMs / frames;
        state.counters["particles"] = static_cast<double>(ps->particleCount());
        state.counters["drawn"] = static_cast<double>(drawn);
        engine::Content::setDirectory({});
    }
    if (!times.empty()) {
        state.counters["p50_ms"] = percentile(times, 0.5);
        state.counters["p95_ms"] = percentile(times, 0.95);
        state.counters["p99_ms"] = percentile(times, 0.99);
        state.counters["worst_ms"] = percentile(times, 1);
    }
    state.SetLabel(scene + ", " + canvas->name());
    canvas.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowFrame)->DenseRange(0, 2)->Iterations(600)->Unit(benchmark::kMillisecond);
