// One key query, as game code makes several a frame: under 20 ns.
#include <benchmark/benchmark.h>

#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"

using namespace engine;

namespace {
// A frame in which "space" went down and "left shift" is held.
void pressedFrame(Game& game) {
    Input::pressKey("space");
    Input::pressKey("left shift");
    game.step(1 / 60.f);
}
}  // namespace

static void BM_GetKeyDown(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    pressedFrame(game);
    for (auto _ : state) benchmark::DoNotOptimize(Input::getKeyDown("space"));
}
BENCHMARK(BM_GetKeyDown);

static void BM_GetKeyUpOfAKeyNotTouched(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    pressedFrame(game);
    for (auto _ : state) benchmark::DoNotOptimize(Input::getKeyUp("right"));
}
BENCHMARK(BM_GetKeyUpOfAKeyNotTouched);

static void BM_GetKeyOfALongNameInCapitals(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    pressedFrame(game);
    for (auto _ : state) benchmark::DoNotOptimize(Input::getKey("Left Shift"));
}
BENCHMARK(BM_GetKeyOfALongNameInCapitals);

// The keyboard part of the hero's controls: eighteen queries a frame.
static void BM_HeroControlsKeys(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    pressedFrame(game);
    for (auto _ : state) {
        int n = 0;
        n += Input::getKeyDown("space") + Input::getKey("space") + Input::getKeyUp("space");
        n += Input::getKeyDown("right") + Input::getKeyUp("right") + Input::getKeyDown("left") + Input::getKeyUp("left");
        n += Input::getKeyDown("c") + Input::getKeyDown("q") + Input::getKeyUp("p") + Input::getKeyDown("x");
        n += Input::getKeyDown("m") + Input::getKeyUp("u") + Input::getKeyDown("6") + Input::getKeyDown("s");
        n += Input::getKey("s") + Input::getKeyUp("s") + Input::getKeyUp("a");
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_HeroControlsKeys);
