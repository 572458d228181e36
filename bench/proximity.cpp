// The proximity switcher's pass over 2,000 listed holders (target: under
// 100 us), the camera moving so that a share of them switch each pass.
#include <benchmark/benchmark.h>

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "world/DistanceController.h"
#include "world/Proximity.h"

namespace {

// Times ProximityCheck on its own, called directly and not through a game step. The constructor
// lays 2,000 tagged holders 10 units apart, from x = 0 to 19,990, then runs 40 frames before any
// timing starts. The timed loop then only moves the camera and calls the check, and the list's
// size is reported as a counter.
struct ProximityLevel {
    ProximityLevel() {
        engine::Log::setEcho(false);
        game.settings().declareTag("Nemici");
        camera = game.createObject("Main Camera");
        camera->setTag("MainCamera");
        camera->addComponent<engine::Camera>();
        for (int i = 0; i < 2000; ++i) {
            engine::SceneObject* o = game.createObject("holder");
            o->setTag("Nemici");
            o->setPosition({i * 10.0f, 0, 0});
            o->addComponent<DistanceController>();
        }
        switcher = game.createObject("Proximity")->addComponent<Proximity>();
        switcher->taggo = "Nemici";
        game.runFrames(40, 1 / 60.f);
    }
    engine::Game game;
    engine::SceneObject* camera = nullptr;
    Proximity* switcher = nullptr;
};

void BM_ProximityPass(benchmark::State& state) {
    ProximityLevel level;
    float x = 0;
    for (auto _ : state) {
        // Each pass moves the camera 50 units, five holder spacings. After 20,050 it jumps back to
        // 0.
        x = x > 20000 ? 0 : x + 50;
        level.camera->setPosition({x, 0, -10});
        level.switcher->ProximityCheck();
    }
    state.counters["listed"] = static_cast<double>(level.switcher->listaOggettiDistanceControl.size());
}
BENCHMARK(BM_ProximityPass)->Unit(benchmark::kMicrosecond);

}  // namespace
