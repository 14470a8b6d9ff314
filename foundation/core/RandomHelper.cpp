/*
 * Draws weighted random orders of indices. Each weight gets a random key, the keys are sorted from
 * high to low, and the first indices are returned. All draws come from a local generator, so no
 * state passes from one call to the next.
 */
#include "foundation/core/RandomHelper.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>

namespace Vastrel {

std::optional<std::vector<int>> RandomHelper::GetRandomList(const std::optional<std::vector<int>>& weights,
                                                            int count, int seed) {
    if (!weights) return std::nullopt;
    if (count < 1 || count > static_cast<int>(weights->size())) return weights;

    int64_t sum = 0;
    for (int w : *weights) sum += w;
    if (seed == -1) seed = GetRandomSeed();
    // Going through 32 unsigned bits keeps a negative seed from being sign-extended: -2 becomes
    // 4294967294.
    std::mt19937_64 gen(static_cast<uint64_t>(static_cast<uint32_t>(seed)));

    std::vector<std::pair<int, int64_t>> keyed;
    keyed.reserve(weights->size());
    for (size_t i = 0; i < weights->size(); ++i) {
        const int w = (*weights)[i];
        int64_t key = 0;
        if (w != 0 && sum > 0) {
            std::uniform_int_distribution<int64_t> draw(0, sum - 1);
            // For weights {1, 3} the sum is 4 and the draw is 0 to 3, so the keys span 2 to 5 and
            // 4 to 7: the heavier usually leads, but not always.
            key = w + draw(gen) + 1;
        } else if (w != 0) {
            key = w + 1;
        }
        keyed.emplace_back(static_cast<int>(i), key);
    }
    // Stable, so equal keys, such as those of several zero weights, keep their index order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });

    std::vector<int> result;
    result.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) result.push_back(keyed[static_cast<size_t>(i)].first);
    return result;
}

int RandomHelper::GetRandomSeed() {
    unsigned char bytes[4];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("RandomHelper: no random bytes available");
    const uint32_t v =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return static_cast<int32_t>(v);
}

}  // namespace Vastrel
