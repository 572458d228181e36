#include "engine/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& source() {
    static std::mt19937 gen(12345u);
    return gen;
}
}  // namespace

void Random::initState(std::uint32_t seed) { source().seed(seed); }

int Random::range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(source());
}

float Random::range(float min, float max) {
    if (max < min) std::swap(min, max);
    // The closed range: draw in [0, 1] on a fine grid so that both ends can come up.
    constexpr std::uint32_t kSteps = 1u << 24;
    float u = static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, kSteps)(source())) / kSteps;
    return min + (max - min) * u;
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
