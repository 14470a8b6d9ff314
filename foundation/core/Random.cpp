#include "foundation/core/Random.h"

#include <cmath>
#include <cstdint>

// The sequence must match on every device to the bit: no fused multiply-add, no fast-math.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off", "no-fast-math")
#endif
#if defined(__FAST_MATH__)
#error "Random.cpp must not be built with fast-math"
#endif

namespace Vastrel {

double Random::rnd() {
    const double product = Seed * 9301.0;
    const double t = product + 49297.0;
    const double m = std::fmod(t, 233280.0);
    Seed = std::fabs(m);
    return Seed / 233280.0;
}

int Random::Range(int lower, int upper) {
    // Width in 64 bits first: upper - lower + 1 may not fit an int, and the game narrows it
    // afterwards the way 32-bit arithmetic would.
    const int64_t wide = static_cast<int64_t>(upper) - static_cast<int64_t>(lower) + 1;
    const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
    const double r = rnd();
    const double scaled = r * static_cast<double>(n);
    const int64_t sum = static_cast<int64_t>(lower) + static_cast<int64_t>(std::floor(scaled));
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}

}  // namespace Vastrel
