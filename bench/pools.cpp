// Pool registry: a warm take and return (target: under 1 us), the name
// look-up the spawn code goes through, copies that end by switching
// themselves off, and a burst of 1,000 requests on an empty pool.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "utils/Pool.h"
#include "utils/Quarnel.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

using engine::Game;
using engine::SceneObject;

namespace {

struct Level {
    Level() {
        engine::Log::setEcho(false);
        shot = game.createTemplate("laser_bullet_blue");
        shot->addComponent<CollisioneMissile>();
        registryObject = game.createObject("--PoolerList");
        registry = registryObject->addComponent<Quarnel>();
        // A few pools ahead of it in the list, as in a level.
        for (int i = 0; i < 8; ++i) registry->addToMasterPoolNoDuplicate(game.createTemplate("other" + std::to_string(i)));
        registry->addToMasterPoolNoDuplicate(shot);
        game.step(1 / 60.f);
    }
    Game game;
    SceneObject* shot = nullptr;
    SceneObject* registryObject = nullptr;
    Quarnel* registry = nullptr;
};

}  // namespace

static void BM_WarmTakeAndGiveBack(benchmark::State& state) {
    Level level;
    Pool* pool = level.registry->ReturnPool("laser_bullet_blue");
    for (auto _ : state) {
        SceneObject* copy = pool->Resurrect(1, 2, 0);
        benchmark::DoNotOptimize(copy);
        pool->Kill(copy);
    }
}
BENCHMARK(BM_WarmTakeAndGiveBack);

static void BM_WarmTakeByNameAndGiveBack(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        SceneObject* copy = zStaticUtils::istanziaDaPooler_EXPLOSIONE2(level.shot, level.registryObject);
        benchmark::DoNotOptimize(copy);
        level.registry->Kill(copy, "laser_bullet_blue");
    }
}
BENCHMARK(BM_WarmTakeByNameAndGiveBack);

// Shots are never given back: each ends by switching itself off.
static void BM_TakeOfCopiesThatSwitchThemselvesOff(benchmark::State& state) {
    Level level;
    Pool* pool = level.registry->ReturnPool("laser_bullet_blue");
    for (auto _ : state) {
        SceneObject* copy = pool->Resurrect(1, 2, 0);
        benchmark::DoNotOptimize(copy);
        copy->setActive(false);
    }
    state.counters["copies"] = static_cast<double>(pool->Container->childCount());
}
BENCHMARK(BM_TakeOfCopiesThatSwitchThemselvesOff);

static void BM_BurstOf1000OnAnEmptyPool(benchmark::State& state) {
    Level level;
    for (auto _ : state) {
        state.PauseTiming();
        auto pool = level.registry->CreatePool(level.shot, 100, 0, "burst");
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(pool->Resurrect(1, 2, 0));
        state.PauseTiming();
        for (const auto& copy : pool->ResurrectedPoolContents) SceneObject::destroyImmediate(copy.get());
        SceneObject::destroyImmediate(pool->Container.get());
        level.registry->DestroyPool("burst");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BurstOf1000OnAnEmptyPool)->Unit(benchmark::kMicrosecond);

// The same 1,000 copies made without a pool, to compare the burst with.
static void BM_Plain1000Copies(benchmark::State& state) {
    Level level;
    std::vector<SceneObject*> made;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) made.push_back(SceneObject::instantiate(*level.shot));
        state.PauseTiming();
        for (SceneObject* o : made) SceneObject::destroyImmediate(o);
        made.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Plain1000Copies)->Unit(benchmark::kMicrosecond);
