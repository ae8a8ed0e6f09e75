#pragma once
// Integer widths and rounding as the stored values define them. A value
// that leaves its type's range raises the overflow error (a ZbError that
// reaches the operation's error guard), never wraps silently.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "season/errors.h"

namespace zb {

template <class Int, class T>
Int checkedCast(T v) {
    static_assert(std::is_integral_v<Int>);
    if constexpr (std::is_floating_point_v<T>) {
        if (!(v >= static_cast<T>(std::numeric_limits<Int>::min()) &&
              v <= static_cast<T>(std::numeric_limits<Int>::max())))
            throw ZbError(err::Overflow);
        return static_cast<Int>(v);
    } else {
        if (!std::in_range<Int>(v)) throw ZbError(err::Overflow);
        return static_cast<Int>(v);
    }
}

inline int16_t to16(long long v) { return checkedCast<int16_t>(v); }
inline int32_t to32(long long v) { return checkedCast<int32_t>(v); }

// The default store of a floating-point value into an integer: to the
// nearest integer, halves to the even neighbour.
template <class Int = int32_t>
Int roundEven(double v) {
    return checkedCast<Int>(std::nearbyint(v));  // default FE_TONEAREST
}

// Halves away from zero, where a value is said to round half up.
template <class Int = int32_t>
Int roundHalfUp(double v) {
    return checkedCast<Int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// Checked addition for sums and counters of a fixed width.
template <class Int>
void addTo(Int& target, long long v) {
    target = checkedCast<Int>(static_cast<long long>(target) + v);
}

}  // namespace zb
