#pragma once

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "tools/gameserver/RoomRace.h"
#include "tools/gameserver/ServerSettings.h"

namespace Quorrel::GameServer {

/// Zir Oder's rooms: a race to `target` won levels inside the event window, bots winning a
/// level every few minutes (seeded, between the settings' bounds) until they reach the target.
/// A member's `time` is the second after the room opened at which it reached its score.
class VadEridRooms : public RoomRace {
  public:
    VadEridRooms(const EventSchedule& windows, const ServerSettings& settings, std::uint64_t seed);

    /// "VadEridActivity/joinRoom" {"playerId", "level", "target"}: {"times", "beginTime" (the room's
    /// opening), "endTime" (the window's end)}, or null outside a window. A player whose race in
    /// this window is still undecided gets the same room again.
    nlohmann::json join(const nlohmann::json& request, std::int64_t nowMs);

  protected:
    Climb botClimb(const Room& room, int seat, std::int64_t nowMs) const override;
    /// {"playerScores", "rank"}, as the client's `PlayerScoreRank` reads it.
    nlohmann::json table(const Room& room, const std::string& playerId, std::int64_t nowMs) const override;
    /// Capped at the room's target.
    int counted(const Room& room, int score) const override { return std::min(score, room.target); }

  private:
    bool decided(const Room& room, const std::string& playerId, std::int64_t nowMs) const;

    double minLevelMinutes, maxLevelMinutes;
};

}  // namespace Quorrel::GameServer
