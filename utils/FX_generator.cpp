#include "utils/FX_generator.h"

#include <algorithm>

#include "engine/game.h"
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
    const float dt = engine::Time::deltaTime();
    // Unrolled: the loop's own steps were a quarter of a quad's.
#pragma GCC unroll 4
    for (QuadTransitionFX& q : quadList) q.advance(dt);
}

ENGINE_REGISTER_COMPONENT(FX_generator, r) { r.field("_numFX", &FX_generator::_numFX); }
