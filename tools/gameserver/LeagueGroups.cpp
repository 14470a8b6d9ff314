/*
 * Seats league players into fixed-size groups in the order of their first score post, and ranks a
 * group whenever it is asked for. Both routes read the request's members, drop old periods and
 * then build the ranking through `group`, which fills the seats without a player with bots. Bots
 * are not stored: their standing is worked out anew from the seed, the period, the group, the seat
 * and the elapsed time. A player's seat is fixed at the first post and alone decides the group.
 */
#include "tools/gameserver/LeagueGroups.h"

#include <algorithm>
#include <climits>

#include "tools/gameserver/RequestMembers.h"
#include "tools/gameserver/RouteTable.h"
#include "tools/gameserver/SeededDraw.h"

namespace Quorrel::GameServer {
namespace {

// First key of the league's draws and bot ids. RedUzavRooms puts 3 in the same place, so equal
// period, group and seat numbers still make different keys.
constexpr std::uint64_t kLeague = 1;

}  // namespace

LeagueGroups::LeagueGroups(const EventSchedule& periods, const ServerSettings& settings, std::uint64_t seed)
    : periods(periods),
      groupSize(settings.leagueGroupSize),
      minPace(settings.leagueBotMinPace),
      maxPace(settings.leagueBotMaxPace),
      maxPlayers(settings.maxEntries),
      seed(seed) {}

void LeagueGroups::dropEnded(std::int64_t nowMs) {
    // With period 7 current this is 6: lower_bound(6) is where erasing stops, so 6 and 7 stay and
    // 5 and below go.
    const int oldestKept = periods.current(nowMs).times - 1;
    kept.erase(kept.begin(), kept.lower_bound(oldestKept));
}

nlohmann::json LeagueGroups::updateScore(const nlohmann::json& request, std::int64_t nowMs) {
    std::string playerId = RequestMembers::playerId(request);
    const int times = RequestMembers::integer(request, "times", INT_MIN, INT_MAX);
    const int score = RequestMembers::integer(request, "score", 0, INT_MAX);
    // Must come before the seat count below, or players of dropped periods would still use up
    // `maxPlayers`.
    dropEnded(nowMs);
    const EventWindow running = periods.current(nowMs);
    // The number alone is not enough, because the window from `current` need not contain nowMs.
    // Only after this check may `kept[times]` create a period, so a request cannot add one for a
    // number of its choice.
    if (times != running.times || !running.contains(nowMs)) return nullptr;

    Period& period = kept[times];
    auto it = period.players.find(playerId);
    if (it == period.players.end()) {
        // The limit covers all kept periods together, so a player seated in two of them counts
        // twice. Players already seated skip this branch and can still post when the league is
        // full.
        size_t seated = 0;
        for (const auto& [n, p] : kept) seated += p.players.size();
        if (seated >= maxPlayers) throw StateFullError("no seat left in the league");
        // The seat is the player's index in `arrivals`, so it must be taken before push_back, and
        // entries must not be reordered or removed while the period lives.
        const int seat = static_cast<int>(period.arrivals.size());
        period.arrivals.push_back(playerId);
        it = period.players.emplace(playerId, Player{.seat = seat, .score = score, .updateTimestamp = nowMs})
                 .first;
    } else if (it->second.score != score) {
        // A repeated post of the same total keeps the time it was first reached.
        it->second.score = score;
        it->second.updateTimestamp = nowMs;
    }
    // With groups of 30, seat 29 gives index 0 and seat 30 gives index 1; the reply counts groups
    // from 1.
    const int groupIndex = it->second.seat / groupSize;
    const auto ranked = group(times, period, groupIndex, nowMs);
    return {{"groupId", groupIndex + 1}, {"myRank", placeOf(ranked, playerId)}};
}

nlohmann::json LeagueGroups::groupRankInfo(const nlohmann::json& request, std::int64_t nowMs) {
    const std::string playerId = RequestMembers::playerId(request);
    const int times = RequestMembers::integer(request, "times", INT_MIN, INT_MAX);
    dropEnded(nowMs);
    auto rows = nlohmann::json::array();
    // Uses find rather than [], so that a mere query does not create a period.
    const auto period = kept.find(times);
    if (period == kept.end()) return rows;
    const auto player = period->second.players.find(playerId);
    if (player == period->second.players.end()) return rows;
    for (const Standing& s : group(times, period->second, player->second.seat / groupSize, nowMs))
        rows.push_back({{"playerId", s.playerId}, {"score", s.score}, {"updateTimestamp", s.time}});
    return rows;
}

std::vector<Standing> LeagueGroups::group(int times, const Period& period, int groupIndex,
                                          std::int64_t nowMs) const {
    const EventWindow window = periods.window(times);
    // Holding the time inside the window stops the bots at its end, so a past period keeps its
    // final ranking.
    const std::int64_t elapsed = std::clamp(nowMs, window.beginTime, window.endTime) - window.beginTime;
    std::vector<Standing> members;
    const size_t first = static_cast<size_t>(groupIndex) * static_cast<size_t>(groupSize);
    // Arrivals fill a group from its first seat. With groups of 5 and 7 arrivals, group 1 covers
    // arrivals 5 to 9: seats 0 and 1 are players, seats 2 to 4 bots.
    for (int seat = 0; seat < groupSize; ++seat) {
        const size_t arrival = first + static_cast<size_t>(seat);
        if (arrival < period.arrivals.size()) {
            const std::string& id = period.arrivals[arrival];
            const Player& p = period.players.at(id);
            members.push_back({.playerId = id, .score = p.score, .time = p.updateTimestamp, .human = true});
            continue;
        }
        const double pace =
            SeededDraw::uniform(seed,
                                {kLeague, static_cast<std::uint64_t>(times),
                                 static_cast<std::uint64_t>(groupIndex), static_cast<std::uint64_t>(seat)},
                                minPace, maxPace);
        const Climb climb = climbAt(pace, elapsed);
        // The climb's time counts from the window's start, while players carry absolute times;
        // adding beginTime makes the two comparable in the ranking.
        members.push_back({.playerId = botId(seed, kLeague, times, groupIndex, seat),
                           .score = climb.score,
                           .time = window.beginTime + climb.reachedMs});
    }
    rankStandings(members);
    return members;
}

}  // namespace Quorrel::GameServer
