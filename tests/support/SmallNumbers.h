#pragma once
// A small generator of numbers of the tests' own: the same draws with every
// standard library, so that a table of drawn cases stays the same everywhere.

#include <cstdint>

struct SmallNumbers {
    std::uint32_t state;
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
};
