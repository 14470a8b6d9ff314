/*
 * Maps route names to handlers that answer from the event schedules, the league groups, the room
 * races and the store. The constructor builds the schedules first, then the objects that are given
 * them, and last fills the route table; answer() looks the name up and runs the handler with the
 * caller's time. Handlers keep references into the object, so it has to stay where it was built.
 */
#include "tools/gameserver/GameRules.h"

#include "tools/gameserver/RequestMembers.h"

namespace Quorrel::GameServer {

// The league's length equals its period, so its windows follow each other without a gap; the
// others take a separate length and interval.
GameRules::GameRules(ServerSettings s, std::uint64_t seed, std::int64_t epochMs)
    : settings(s),
      epochMs(epochMs),
      collect(epochMs, 0, s.collectLengthMinutes, s.collectEveryMinutes),
      league(epochMs, 0, s.leaguePeriodMinutes, s.leaguePeriodMinutes),
      vadErid(epochMs, 0, s.vadEridLengthMinutes, s.vadEridEveryMinutes),
      redUzav(epochMs, s.redUzavOffsetMinutes, s.redUzavLengthMinutes, s.redUzavEveryMinutes),
      groups(league, s, seed),
      vadEridRooms(vadErid, s, seed),
      redUzavRooms(redUzav, s, seed),
      store(s.maxEntries) {
    // `schedule` refers to a member, so capturing it by reference stays valid after this helper
    // returns.
    const auto windowRoutes = [this](const std::string& family, const EventSchedule& schedule) {
        routes[family + "/getCurActivityInfo"] = [&schedule](const nlohmann::json&, std::int64_t now) {
            return schedule.current(now).toJson();
        };
        routes[family + "/getBothActivitiesInfo"] = [&schedule](const nlohmann::json&, std::int64_t now) {
            return schedule.both(now);
        };
    };
    windowRoutes("DozodaZudoActivity", collect);
    windowRoutes("Activity", league);
    windowRoutes("VadEridActivity", vadErid);
    routes["RedUzavActivity/getCurActivityInfo"] = [this](const nlohmann::json& r, std::int64_t now) {
        (void)RequestMembers::playerId(r);
        return redUzav.current(now).toJson();
    };
    routes["RedUzavActivity/getMoreActivitiesInfo"] = [this](const nlohmann::json& r, std::int64_t now) {
        (void)RequestMembers::playerId(r);
        // With window 3 current the reply holds 3, 4 and 5; before the first begins, current()
        // gives 1 and the reply holds 1, 2 and 3.
        const int n = redUzav.current(now).times;
        return nlohmann::json::array(
            {redUzav.window(n).toJson(), redUzav.window(n + 1).toJson(), redUzav.window(n + 2).toJson()});
    };

    // Each route is a method of the object that owns its state.
    const auto bind = [](auto& owner, auto method) -> Route {
        // `owner` is held by reference so that state changed by one request is seen by the next.
        return
            [&owner, method](const nlohmann::json& r, std::int64_t now) { return (owner.*method)(r, now); };
    };
    routes["Activity/updateScore"] = bind(groups, &LeagueGroups::updateScore);
    routes["Activity/getGroupRankInfo"] = bind(groups, &LeagueGroups::groupRankInfo);
    routes["VadEridActivity/joinRoom"] = bind(vadEridRooms, &VadEridRooms::join);
    routes["VadEridActivity/updateRoomScore"] = bind(vadEridRooms, &VadEridRooms::updateScore);
    routes["VadEridActivity/getRoomScore"] = bind(vadEridRooms, &VadEridRooms::roomScore);
    routes["RedUzavActivity/joinRoom"] = bind(redUzavRooms, &RedUzavRooms::join);
    routes["RedUzavActivity/updateRoomScore"] = bind(redUzavRooms, &RedUzavRooms::updateScore);
    routes["RedUzavActivity/getRoomScore"] = bind(redUzavRooms, &RedUzavRooms::roomScore);

    routes["Save"] = [this](const nlohmann::json& r, std::int64_t) { return store.save(r); };
    routes["Sync/save"] = [this](const nlohmann::json& r, std::int64_t) { return store.syncSave(r); };
    routes["Sync/load"] = [this](const nlohmann::json& r, std::int64_t) { return store.syncLoad(r); };
}

bool GameRules::hasRoute(const std::string& route) const {
    return routes.count(route) != 0;
}

nlohmann::json GameRules::answer(const std::string& route, const nlohmann::json& request,
                                 std::int64_t nowMs) {
    const auto it = routes.find(route);
    // find() is used since operator[] would insert an empty handler, after which hasRoute() would
    // report the unknown name.
    if (it == routes.end()) throw RequestError("no such route");
    return it->second(request, nowMs);
}

}  // namespace Quorrel::GameServer
