#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Vastrel {

/// The reproducible generator that level content depends on: a linear congruential sequence
/// kept in a double, so every seed yields the same values bit for bit on every device.
class Random {
  public:
    explicit Random(int seed) : Seed(seed) {}

    /// Next value of the sequence, in [0, 1).
    double rnd();
    /// A whole number from lower to upper, both included; consumes exactly one value.
    int Range(int lower, int upper);

    /// Permutes the list in place, consuming one value per element.
    template <class T>
    std::vector<T>& Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i < n; ++i) {
            const int j = Range(i, n - 1);
            std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i)]);
        }
        return list;
    }

    /// Always a whole number.
    double Seed;
};

}  // namespace Vastrel
