// World placement reads on an object eight parents down: a read of values
// kept since the last move, and a read just after the root moved, which
// works the chain out again.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"

using namespace engine;

namespace {

// A root and eight levels under it, each turned, scaled and offset a little.
SceneObject* chainOfEight(Game& game, SceneObject*& root) {
    root = game.createObject("root");
    SceneObject* o = root;
    for (int i = 1; i <= 8; ++i) {
        o = game.createObject("level" + std::to_string(i), o);
        o->setLocalPosition({1, 0.5f, 0});
        o->setLocalEulerAngles({0, 0, 12});
        o->setLocalScale({1.1f, 0.9f, 1});
    }
    return o;
}

}  // namespace

static void BM_WorldPositionAtDepth8(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    SceneObject* root = nullptr;
    SceneObject* leaf = chainOfEight(game, root);
    for (auto _ : state) {
        benchmark::ClobberMemory();  // read it again each time, as a frame would
        benchmark::DoNotOptimize(leaf->position());
    }
}
BENCHMARK(BM_WorldPositionAtDepth8);

static void BM_WorldRotationAtDepth8(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    SceneObject* root = nullptr;
    SceneObject* leaf = chainOfEight(game, root);
    for (auto _ : state) {
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(leaf->rotation());
    }
}
BENCHMARK(BM_WorldRotationAtDepth8);

// The root moves before every read: the cost of marking the chain and working it out again.
static void BM_WorldPositionAtDepth8AfterRootMoved(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    SceneObject* root = nullptr;
    SceneObject* leaf = chainOfEight(game, root);
    float x = 0;
    for (auto _ : state) {
        root->setLocalPosition({x += 0.001f, 0, 0});
        benchmark::DoNotOptimize(leaf->position());
    }
}
BENCHMARK(BM_WorldPositionAtDepth8AfterRootMoved);
