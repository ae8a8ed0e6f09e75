#pragma once
// The fixed point of the rating models: 32-bit values with 100000 = one
// point, an overflow an error.

#include <algorithm>
#include <cstdint>

#include "season/numeric.h"

namespace zb {

inline constexpr int64_t kRatingPoint = 100000;

// A sum over games divided by their count (0 taken as 1), to the nearest
// integer, halves to even.
inline int32_t perGameFixed(int64_t sum, int16_t games) {
    return roundEven<int32_t>(static_cast<double>(to32(sum)) / std::max<int16_t>(games, 1));
}

// A fixed-point value in points, in single precision, times the spread
// multiplier, stored in single precision.
inline float shownPoints(int32_t fixed, double multiplier) {
    return static_cast<float>(
        static_cast<double>(static_cast<float>(fixed / static_cast<double>(kRatingPoint))) * multiplier);
}

}  // namespace zb
