/*
 * Start builds the quads from one template and ties each to lifeField_; update then advances that
 * shared field instead of visiting the quads. Without the template no quads are made.
 */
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
    // A negative count becomes 0 before the unsigned conversion, which would otherwise give a huge
    // size to reserve.
    const std::size_t n = static_cast<std::size_t>(std::max(0, _numFX));
    quadList.reserve(quadList.size() + n);
    lifeField_.reserve(quadList.size() + n);
    for (int i = 0; i < _numFX; ++i) {
        const float u = engine::Random::value(), v = engine::Random::value(), w = engine::Random::value();
        // For example, u = 0.25 gives x = -5 and v = 0.5 gives y = 0.
        quadList.emplace_back(*quad, 20 * u - 10, 10 * v - 5, 20 * w, &lifeField_);
    }
}

void FX_generator::update() { lifeField_.advance(engine::Time::deltaTime()); }

ENGINE_REGISTER_COMPONENT(FX_generator, r) { r.field("_numFX", &FX_generator::_numFX); }
