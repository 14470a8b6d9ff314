#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Quorrel {

/// A load run on the game server's race rooms with made-up players: every player joins both
/// races, then score posts and reads follow player after player, and the collect event's
/// current window is read last. Only ever against a loopback server.
class NetLoad {
  public:
    struct Counts {
        int joins = 0;
        int posts = 0;
        int reads = 0;
        int windows = 0;
        int failures = 0;
        /// The run stopped at its time bound.
        bool timedOut = false;
        /// The server is no loopback one: nothing was sent.
        bool refused = false;
    };

    /// "player" + n for the fixed numbers 10, 20, ..., 100, 101 to 110, 201 to 204, 501 to 504
    /// and 1001 to 1003 (31 of them), then on from 2001 for more.
    static std::vector<std::string> Players(int count);
    /// `pairs` rounds of a post and a read in each race, the players taken in turn; stops after
    /// `seconds` of real time.
    static engine::Task<Counts> Run(int players, int pairs, double seconds);
    /// "joins:J posts:P reads:R windows:W failures:F" with " timed out" when it stopped early.
    static std::string Text(const Counts& counts);
};

}  // namespace Quorrel
