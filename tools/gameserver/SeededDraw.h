#pragma once

#include <cstdint>
#include <initializer_list>

namespace Quorrel::GameServer {

/// Draws that depend only on the server's seed and on what they are for (event, window, room,
/// seat), never on the order of requests, so equal seeds give equal bots whatever was asked first.
class SeededDraw {
  public:
    /// A 64-bit value mixed from the seed and the parts that name the draw.
    static std::uint64_t bits(std::uint64_t seed, std::initializer_list<std::uint64_t> parts) {
        std::uint64_t h = mix(seed ^ 0x9e3779b97f4a7c15ULL);
        for (std::uint64_t p : parts) h = mix(h ^ mix(p + 0x632be59bd9b4e019ULL));
        return h;
    }
    /// A uniform real number in [low, high].
    static double uniform(std::uint64_t seed, std::initializer_list<std::uint64_t> parts, double low,
                          double high) {
        const double unit = static_cast<double>(bits(seed, parts) >> 11) / static_cast<double>(1ULL << 53);
        return low + (high - low) * unit;
    }

  private:
    // splitmix64's finaliser: every input bit reaches every output bit.
    static std::uint64_t mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

}  // namespace Quorrel::GameServer
