#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "tools/gameserver/RoomRace.h"
#include "tools/gameserver/ServerSettings.h"

namespace Quorrel::GameServer {

/// Vud Udad's rooms: a race of `redUzavRaceMinutes` from the room's opening, cut at the end of
/// the event window, most suns winning; bots collect suns at seeded rates. A member's `time` is
/// the second after the room opened at which it reached its score.
class RedUzavRooms : public RoomRace {
  public:
    RedUzavRooms(const EventSchedule& windows, const ServerSettings& settings, std::uint64_t seed);

    /// "RedUzavActivity/joinRoom" {"playerId", "level"}: {"times", "beginTime", "endTime" (the
    /// race), "joined" true}; outside a window the window itself with "joined" false. A player
    /// whose race is still running gets the same room again.
    nlohmann::json join(const nlohmann::json& request, std::int64_t nowMs);

  protected:
    Climb botClimb(const Room& room, int seat, std::int64_t nowMs) const override;
    /// The members as the client's `PlayerScore` array reads it, in ranking order.
    nlohmann::json table(const Room& room, const std::string& playerId, std::int64_t nowMs) const override;

  private:
    double raceMinutes;
    double minRate, maxRate;
};

}  // namespace Quorrel::GameServer
