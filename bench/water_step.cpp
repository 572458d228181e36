// Cost of one physics step of a spring water of 200 nodes (199 columns): the
// spring pass, the eight spreading passes and the rewrite of every column
// mesh. A splash every 50 steps keeps the surface moving. Target: 30 us.

#include <benchmark/benchmark.h>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "world/Water.h"

using namespace engine;

namespace {

Water* buildWater(Game& game, float width) {
    SceneObject* sizer = game.createObject("misura_acqua");
    auto* line = sizer->addComponent<LineRenderer>();
    line->setPositions({{0, 0, 0}, {width, 0, 0}});
    line->setWidth(0, 0);
    SceneObject* column = game.createTemplate("colonna_acqua");
    column->addComponent<MeshFilter>();
    column->addComponent<MeshRenderer>();
    SceneObject* o = game.createObject("acqua");
    auto* w = o->addComponent<Water>();
    w->sizeWater = sizer;
    w->watermesh = column;
    game.step(Game::kFixedDeltaTime);
    return w;
}

void BM_WaterStep(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    Water* w = buildWater(game, static_cast<float>(state.range(0) - 1));
    if (w->nodecount != state.range(0)) state.SkipWithError("the water was not built");
    int n = 0;
    for (auto _ : state) {
        if (n++ % 50 == 0) w->Splash(static_cast<float>(n % 150), -0.4f);
        w->fixedUpdate();
        benchmark::DoNotOptimize(w->ypositions.data());
    }
    state.counters["nodes"] = static_cast<double>(w->nodecount);
}
BENCHMARK(BM_WaterStep)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
