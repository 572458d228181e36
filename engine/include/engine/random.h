#pragma once
// One seedable random source for the whole game.

#include <cstdint>

namespace engine {

class Random {
public:
    static void initState(std::uint32_t seed);
    // Whole number in [min, max); min when max <= min.
    static int range(int min, int max);
    // Float in the closed range [min, max].
    static float range(float min, float max);
    // Float in the closed range [0, 1].
    static float value();
};

}  // namespace engine
