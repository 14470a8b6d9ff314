#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gameserver/EventSchedule.h"
#include "tools/gameserver/ServerSettings.h"
#include "tools/gameserver/Standing.h"

namespace Quorrel::GameServer {

/// The rank league's groups: in each period the players are seated by their first score post
/// into groups of `leagueGroupSize`, bots holding the seats no player has taken yet and climbing
/// at seeded paces. The current and the previous period are kept; older ones are dropped.
class LeagueGroups {
  public:
    LeagueGroups(const EventSchedule& periods, const ServerSettings& settings, std::uint64_t seed);

    /// "Activity/updateScore" {"playerId", "times", "score"}: {"groupId", "myRank"}, or null when
    /// `times` is not the period running now.
    nlohmann::json updateScore(const nlohmann::json& request, std::int64_t nowMs);
    /// "Activity/getGroupRankInfo" {"playerId", "times"}: the player's group in ranking order as
    /// {"playerId", "score", "updateTimestamp"}; [] when the player has not posted in that period.
    nlohmann::json groupRankInfo(const nlohmann::json& request, std::int64_t nowMs);

  private:
    struct Player {
        int seat = 0;  // arrival order in the period
        int score = 0;
        std::int64_t updateTimestamp = 0;
    };
    struct Period {
        std::vector<std::string> arrivals;
        std::map<std::string, Player> players;
    };
    std::vector<Standing> group(int times, const Period& period, int groupIndex, std::int64_t nowMs) const;
    void dropEnded(std::int64_t nowMs);

    const EventSchedule& periods;
    int groupSize;
    double minPace, maxPace;
    std::size_t maxPlayers;
    std::uint64_t seed;
    std::map<int, Period> kept;
};

}  // namespace Quorrel::GameServer
