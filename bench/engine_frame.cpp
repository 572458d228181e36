// Frame cost of a large scene, name look-ups and template copies.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/wait.h"

using namespace engine;

namespace {
// The components do next to nothing, so the timings show the engine's own work of visiting,
// finding or copying objects. Spinner can also hold a delayed call and a suspended routine, both
// set a million seconds ahead so that they stay pending throughout. Each benchmark builds its own
// Game, so no objects carry over between them.
struct Spinner : Component {
    int ticks = 0;
    void update() override { ++ticks; }
    void ping() { ++ticks; }
    Routine sleeper() { co_await wait::seconds(1e6f); }
};
struct Counter : Component {
    int ticks = 0;
    void fixedUpdate() override { ++ticks; }
};
}  // namespace

// invoke takes the method by this string, so the two must match.
ENGINE_REGISTER_COMPONENT(Spinner, r) { r.method("ping", &Spinner::ping); }
ENGINE_REGISTER_COMPONENT(Counter, r) {}

// One frame of N objects with two trivial components each; a tenth of them
// also hold a pending delayed call and a sleeping routine.
static void BM_Frame(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        SceneObject* o = game.createObject("obj" + std::to_string(i));
        auto* s = o->addComponent<Spinner>();
        o->addComponent<Counter>();
        if (i % 10 == 0) {
            s->invoke("ping", 1e6f);
            s->startRoutine(s->sleeper());
        }
    }
    // The first frame's start-up work stays outside the timing.
    game.step(1 / 60.f);
    for (auto _ : state) game.step(1 / 50.f);  // one physics step per frame
    // Total time divided by iterations and by n: 50 us a frame with 1,000 objects gives 50 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

static void BM_FindByName(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    for (int i = 0; i < 10000; ++i) game.createObject("obj" + std::to_string(i));
    int i = 0;
    // The mask 3 cycles through the four names, so the mean blends three hits with one miss;
    // another count needs another index rule.
    const std::string names[4] = {"obj17", "obj5000", "obj9999", "missing"};
    for (auto _ : state) benchmark::DoNotOptimize(game.find(names[i++ & 3]));
}
BENCHMARK(BM_FindByName);

static void BM_InstantiateTemplateOf10(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    SceneObject* tpl = game.createTemplate("shot");
    tpl->addComponent<Spinner>();
    // Nine children under the root make the ten objects of each copy.
    for (int i = 0; i < 9; ++i) game.createTemplate("part" + std::to_string(i), tpl)->addComponent<Counter>();
    int n = 0;
    for (auto _ : state) {
        SceneObject* copy = game.instantiate(*tpl);
        benchmark::DoNotOptimize(copy);
        // Clearing every 1,000 copies, with the clock paused, bounds the scene's growth.
        if (++n % 1000 == 0) {
            state.PauseTiming();
            // Templates are skipped so that the original survives; parts are skipped because they
            // go with their root.
            for (SceneObject* o : game.allObjects())
                if (!o->isTemplate() && !o->parent()) game.destroyImmediate(o);
            game.step(0);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_InstantiateTemplateOf10)->Unit(benchmark::kMicrosecond);
