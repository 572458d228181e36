/*
 * Runs the game once from opening the window to the filled report. The loop steps the game, notes
 * scene swaps, feeds the input that belongs to a swapped-in scene, draws if there is a window, and
 * ends on a quit, a signal, a closed window or the limits in the options. The screenshot, the
 * final figures and the queries are taken after the loop while the game and the window still
 * exist.
 */
#include "runner.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "presenter.h"
#include "presenter_pictures.h"

using namespace engine;

namespace {

// The handler does nothing but set this flag, in the type the standard lets a signal handler
// write. The loop reads it between frames, so a frame is not cut short.
volatile std::sig_atomic_t g_stopRequested = 0;

extern "C" void onStopSignal(int) { g_stopRequested = 1; }

bool hasEnv(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as absent.
    return v && *v;
}

bool displayAvailable() { return hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY") || hasEnv("SDL_VIDEODRIVER"); }

}  // namespace

RunReport runGame(const Options& opts, const InputScript* input) {
    RunReport rep;
    Game game;

    // The window opens first, so the screen has its size before the scene loads.
    std::unique_ptr<Presenter> window;
    if (!opts.headless) {
        std::string why;
        if (!displayAvailable()) Log::info("No display: running headless");
        else if (!(window = openPresenter(why))) Log::warning("Cannot open a window (" + why + "): running headless");
    }
    if (window) {
        rep.mode = "window";
        rep.renderer = window->rendererName();
    } else {
        // Ctrl-C ends a headless run after its frame, with the report.
        std::signal(SIGINT, onStopSignal);
        std::signal(SIGTERM, onStopSignal);
        if (!opts.screenshot.empty()) Log::warning("No window: --screenshot saves nothing");
    }

    rep.contentLoaded = Content::loadProjectSettings(game);
    std::shared_ptr<const SceneLoad> first;
    if (rep.contentLoaded) {
        if (input) {
            Input::feed(input->start);
            rep.inputEvents = input->start.events.size();
        }
        first = opts.scene.empty() ? SceneManager::current().load(0) : SceneManager::current().load(opts.scene);
    }

    // The order matters: first stays null when the content was not loaded, and the short circuit
    // keeps it from being dereferenced.
    if (!rep.contentLoaded || first->failed()) {
        rep.exitCode = 1;
    } else {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point started = Clock::now();
        Clock::time_point previous = started;
        // With a frame count the step is a constant and the loop does not sleep, so the game clock
        // does not depend on how fast the machine is. Otherwise the step is the real time since
        // the frame before.
        const bool fixed = opts.frames.has_value();
        int sceneId = game.activeSceneId();
        bool firstChecked = false;
        std::size_t nextSection = 0;
        while (true) {
            const Clock::time_point frameStart = Clock::now();
            // Closing the window ends the run before another frame.
            if (window && !window->pollEvents()) break;
            if (g_stopRequested) break;
            float dt;
            if (fixed) {
                dt = opts.frameTime.value_or(Screen::frameTime());
            } else {
                dt = std::chrono::duration<float>(frameStart - previous).count();
                previous = frameStart;
            }
            game.step(dt);
            ++rep.frames;
            if (game.activeSceneId() != sceneId) {
                sceneId = game.activeSceneId();
                rep.scenesLoaded.push_back(SceneManager::current().activeSceneName());
                // Sections are used up in order. A scene that does not match the next section
                // leaves that section waiting for a later swap.
                if (input && nextSection < input->sections.size() &&
                    input->sections[nextSection].scene == SceneManager::current().activeSceneName()) {
                    // The section's clock starts with the scene's first frame, as a run started there would.
                    InputTimeline shifted = input->sections[nextSection++].events;
                    // The step that brought the scene in has already moved the clock by dt, so the
                    // base is the time before it. With the clock at 12.5 after a step of 0.02, an
                    // event at 1.0 is fed as 13.48.
                    const double base = game.realtimeSinceStartup() - dt;
                    for (InputEvent& e : shifted.events) e.time += base;
                    Input::feed(shifted);
                    rep.inputEvents += shifted.events.size();
                }
            }
            if (!firstChecked && first->isDone()) {
                firstChecked = true;
                if (first->failed()) {
                    rep.exitCode = 1;
                    break;
                }
                rep.firstSceneLoaded = true;
            }
            // Decided before the drawing but acted on after it, so the last frame is still shown
            // and timed.
            bool last = game.quitRequested() || (fixed && rep.frames >= *opts.frames) ||
                        (opts.seconds && std::chrono::duration<float>(Clock::now() - started).count() >= *opts.seconds);
            if (window) {
                window->presentFrame();
                rep.frameTimes.push_back(std::chrono::duration<double>(Clock::now() - frameStart).count());
                const long long particles = window->particlesDrawn();
                rep.particlesDrawn += particles;
                rep.particlesDrawnPeak = std::max(rep.particlesDrawnPeak, particles);
            }
            if (last) break;
            if (!fixed) std::this_thread::sleep_until(frameStart + std::chrono::duration<float>(Screen::frameTime()));
        }
    }

    if (window && !opts.screenshot.empty()) {
        std::string why;
        if (window->saveScreenshot(opts.screenshot, why)) rep.screenshot = opts.screenshot;
        else Log::warning("Cannot save the screenshot " + opts.screenshot + ": " + why);
    }

    rep.gameTime = game.time();
    rep.realTime = game.realtimeSinceStartup();
    rep.physicsSteps = game.physicsStepCount();
    rep.activeScene = SceneManager::current().activeSceneName();
    rep.inputEventsPending = Input::pendingEvents();
    for (const std::string& q : opts.queries) rep.queries.push_back(runQuery(q));
    rep.drawnWithoutPicture = findDrawnWithoutPicture();

    // The window is closed while game, a local of this function, is still alive.
    window.reset();
    return rep;
}
