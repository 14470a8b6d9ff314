#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tools/gameserver/CloudStore.h"
#include "tools/gameserver/EventSchedule.h"
#include "tools/gameserver/LeagueGroups.h"
#include "tools/gameserver/RedUzavRooms.h"
#include "tools/gameserver/RouteTable.h"
#include "tools/gameserver/ServerSettings.h"
#include "tools/gameserver/VadEridRooms.h"

namespace Quorrel::GameServer {

/// The game server's rules behind its 19 routes: event windows numbered from 1 from an epoch,
/// the league's groups, the two room races and what players keep. A plain object: the answer
/// depends only on the seed, the epoch, the requests so far and the `now` of each; it takes no
/// lock (the listener holds one around every call) and may as well stand behind a FakeHttp.
class GameRules : public RouteTable {
  public:
    GameRules(ServerSettings settings, std::uint64_t seed, std::int64_t epochMs);

    bool hasRoute(const std::string& route) const override;
    nlohmann::json answer(const std::string& route, const nlohmann::json& request,
                          std::int64_t nowMs) override;

    std::int64_t epoch() const { return epochMs; }
    const EventSchedule& collectWindows() const { return collect; }
    const EventSchedule& leaguePeriods() const { return league; }
    const EventSchedule& vadEridWindows() const { return vadErid; }
    const EventSchedule& redUzavWindows() const { return redUzav; }

  private:
    using Route = std::function<nlohmann::json(const nlohmann::json& request, std::int64_t nowMs)>;

    ServerSettings settings;
    std::int64_t epochMs;
    EventSchedule collect, league, vadErid, redUzav;
    LeagueGroups groups;
    VadEridRooms vadEridRooms;
    RedUzavRooms redUzavRooms;
    CloudStore store;
    std::map<std::string, Route> routes;
};

}  // namespace Quorrel::GameServer
