#pragma once

#include <iterator>

// Sequence tests shared by the pool helpers.
class Utility {
public:
    // True for a missing sequence and for one that yields no element.
    template <class Sequence>
    static bool IsNullOrEmpty(const Sequence* source) {
        return !source || std::begin(*source) == std::end(*source);
    }
};
