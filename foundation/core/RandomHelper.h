#pragma once

#include <optional>
#include <vector>

namespace Vastrel {

/// Weighted random orders and fresh random seeds.
class RandomHelper {
  public:
    /// `count` indices into `weights` in weighted random order; a heavier weight tends to come
    /// first and a weight of 0 comes last. Absent weights give absent; a count below 1 or above
    /// the number of weights gives the weights themselves. Seed -1 asks for a fresh seed.
    static std::optional<std::vector<int>> GetRandomList(const std::optional<std::vector<int>>& weights,
                                                         int count, int seed);
    /// Four cryptographically random bytes read as a little-endian signed 32-bit integer.
    static int GetRandomSeed();
};

}  // namespace Vastrel
