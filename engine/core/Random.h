#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The engine's unseeded general-purpose random source, for results that need not repeat.
/// Seeded from the OS at start; the Harness seeds it so tests are reproducible. It never
/// touches the game's own seeded generator.
class UnseededRandom {
  public:
    /// Uniform whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    static float value();
    static void seed(uint64_t seed);
    static void seedFromOs();

  private:
    static std::mt19937_64& engine();
};

}  // namespace engine
