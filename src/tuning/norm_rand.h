#pragma once
// Standard normal deviates by the polar method from a uniform generator on
// [0, 1). Each accepted pair gives two deviates: the second is returned
// now, the first is kept for the next call.

#include <cstdint>
#include <functional>
#include <random>

namespace zb {

using UniformDraw = std::function<double()>;

// A uniform draw on [0, 1) from a 64-bit Mersenne twister.
UniformDraw uniformFromSeed(uint64_t seed);
// A seed from the high-resolution clock, for a window that opens.
uint64_t clockSeed();

class NormRand {
public:
    explicit NormRand(UniformDraw rnd) : rnd_(std::move(rnd)) {}
    double operator()();
    bool hasCached() const { return cached_; }

private:
    UniformDraw rnd_;
    bool cached_ = false;
    double value_ = 0;
};

}  // namespace zb
