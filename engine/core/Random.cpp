/*
 * Draws numbers from one process-wide generator, created on first use with an OS seed; reseeding
 * it affects every later draw through this class.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937_64& UnseededRandom::engine() {
    static std::mt19937_64 gen{std::random_device{}()};
    return gen;
}

int UnseededRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both of its ends, hence the minus one: range(0, 3) yields 0, 1 or
    // 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine());
}

float UnseededRandom::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> dist(minInclusive, maxInclusive);
    return dist(engine());
}

float UnseededRandom::value() {
    return range(0.0f, 1.0f);
}

void UnseededRandom::seed(uint64_t seed) {
    engine().seed(seed);
}

void UnseededRandom::seedFromOs() {
    std::random_device rd;
    // Joins two draws, one in the upper half and one in the lower, to fill the 64-bit seed.
    engine().seed((uint64_t(rd()) << 32) ^ rd());
}

}  // namespace engine
