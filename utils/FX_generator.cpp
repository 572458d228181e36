#include "utils/FX_generator.h"

#include <algorithm>

#include "engine/random.h"
#include "engine/resources.h"

namespace {
constexpr const char* kQuadTemplate = "QuadTransitionFX";
}

void FX_generator::start() {
    engine::SceneObject* quad = engine::Resources::loadTemplate(kQuadTemplate);
    if (!quad) return;
    quadList.reserve(quadList.size() + static_cast<std::size_t>(std::max(0, _numFX)));
    for (int i = 0; i < _numFX; ++i) {
        const float u = engine::Random::value(), v = engine::Random::value(), w = engine::Random::value();
        quadList.emplace_back(*quad, 20 * u - 10, 10 * v - 5, 20 * w);
    }
}

void FX_generator::update() {
    // Thousands of quads, each a copy of its own with its renderer and block
    // elsewhere in memory: what quads a little ahead point to is fetched while
    // one is advanced, the renderers' own blocks once the renderers are in.
    constexpr std::size_t kNear = 6, kFar = 12;
    const std::size_t n = quadList.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kFar < n) {
            const QuadTransitionFX& far = quadList[i + kFar];
            __builtin_prefetch(far._renderer.token().get());
            if (const engine::Renderer* r = far._renderer.raw()) {
                __builtin_prefetch(r);
                __builtin_prefetch(&r->propertyBlock());
            }
            __builtin_prefetch(far._mpb.properties().values().data());
        }
        if (i + kNear < n)
            if (const engine::Renderer* r = quadList[i + kNear]._renderer.raw())
                __builtin_prefetch(r->propertyBlock().properties().values().data());
        quadList[i].Update();
    }
}

ENGINE_REGISTER_COMPONENT(FX_generator, r) { r.field("_numFX", &FX_generator::_numFX); }
