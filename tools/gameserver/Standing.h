#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Quorrel::GameServer {

/// One member's place in a league group or a room: its score and when it reached it.
struct Standing {
    std::string playerId;
    int score = 0;
    /// The moment of the score; a smaller value is earlier.
    std::int64_t time = 0;
    bool human = false;
};

/// Score down, the earlier score first, then by id, so every order is total and repeatable.
inline void rankStandings(std::vector<Standing>& standings) {
    std::sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.time != b.time) return a.time < b.time;
        return a.playerId < b.playerId;
    });
}

/// The 1-based place of `playerId` in ranked standings; 0 when absent.
inline int placeOf(const std::vector<Standing>& ranked, const std::string& playerId) {
    for (size_t i = 0; i < ranked.size(); ++i)
        if (ranked[i].playerId == playerId) return static_cast<int>(i) + 1;
    return 0;
}

/// A bot's id, made from what the bot is for so that equal seeds give equal ids.
std::string botId(std::uint64_t seed, std::uint64_t kind, int times, int group, int seat);

/// How far a bot climbing at `perMinute` points a minute has come `elapsedMs` after its start:
/// the whole points and the milliseconds after the start at which it reached the last one.
struct Climb {
    int score = 0;
    std::int64_t reachedMs = 0;
};
Climb climbAt(double perMinute, std::int64_t elapsedMs);

}  // namespace Quorrel::GameServer
