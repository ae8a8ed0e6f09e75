/*
 * Draws points until one falls inside the unit circle, then scales both coordinates by one factor
 * into two normal deviates.
 */
#include "tuning/norm_rand.h"

#include <chrono>
#include <cmath>
#include <memory>

namespace zb {

UniformDraw uniformFromSeed(uint64_t seed) {
    // Copies of the returned function share this engine, so they continue one sequence instead of
    // repeating it.
    auto engine = std::make_shared<std::mt19937_64>(seed);
    // 53 random bits: every value below 1.
    return [engine] { return static_cast<double>((*engine)() >> 11) * 0x1.0p-53; };
}

uint64_t clockSeed() {
    return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

double NormRand::operator()() {
    if (cached_) {
        cached_ = false;
        return value_;
    }
    double u1 = 0, u2 = 0, s = 0;
    do {
        u1 = 2 * rnd_() - 1;
        u2 = 2 * rnd_() - 1;
        // Zero is refused because the logarithm and the division below need a positive s.
        s = u1 * u1 + u2 * u2;
    } while (!(s > 0 && s <= 1));
    const double f = std::sqrt(-2 * std::log(s) / s);
    value_ = u1 * f;
    cached_ = true;
    return u2 * f;
}

}  // namespace zb
