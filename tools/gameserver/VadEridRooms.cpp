/*
 * Runs rooms in which players and bots race to a target number of levels, on top of the seating
 * and standings of RoomRace. join() returns a player to a running race or seats them in a fitting
 * room, while botClimb() supplies the bots' progress. That progress is recomputed from the seed on
 * each call instead of being stored, and decided() and table() both judge by the resulting
 * standings.
 */
#include "tools/gameserver/VadEridRooms.h"

#include <algorithm>
#include <climits>

#include "tools/gameserver/RequestMembers.h"
#include "tools/gameserver/SeededDraw.h"

namespace Quorrel::GameServer {
namespace {

constexpr std::uint64_t kVadErid = 2;
constexpr int kMaxTarget = 1000;
// Three members at the target end the race for everyone.
constexpr int kFinishers = 3;

}  // namespace

VadEridRooms::VadEridRooms(const EventSchedule& windows, const ServerSettings& settings, std::uint64_t seed)
    : RoomRace(windows, settings.vadEridRoomSize, settings.maxEntries, seed, kVadErid),
      minLevelMinutes(settings.vadEridBotMinLevelMinutes),
      maxLevelMinutes(settings.vadEridBotMaxLevelMinutes) {}

// Adds up one seeded duration per level until the sum passes the elapsed time, which stops growing
// at the room's end. With levels of 2, 5 and 3 minutes and 8 minutes elapsed, the sums are 2, 7
// and 10, so the score is 2, reached at 420,000 ms. Since the level is part of the draw, earlier
// durations stay the same as time goes on and a score never drops.
Climb VadEridRooms::botClimb(const Room& room, int seat, std::int64_t nowMs) const {
    const std::int64_t elapsed = std::min(nowMs, room.endMs) - room.openedMs;
    Climb climb;
    std::int64_t at = 0;
    for (int level = 1; level <= room.target; ++level) {
        const double minutes = SeededDraw::uniform(
            seed,
            {kind, static_cast<std::uint64_t>(room.times), static_cast<std::uint64_t>(room.id),
             static_cast<std::uint64_t>(seat), static_cast<std::uint64_t>(level)},
            minLevelMinutes, maxLevelMinutes);
        at += static_cast<std::int64_t>(minutes * 60000.0);
        if (at > elapsed) break;
        climb = {.score = level, .reachedMs = at};
    }
    return climb;
}

// The race is over for a player who has reached the target, or once three other members have.
bool VadEridRooms::decided(const Room& room, const std::string& playerId, std::int64_t nowMs) const {
    int atTarget = 0;
    for (const Standing& s : standings(room, nowMs)) {
        if (s.score < room.target) continue;
        if (s.playerId == playerId) return true;
        ++atTarget;
    }
    return atTarget >= kFinishers;
}

// List and rank come from the same standings, so they agree; the rank is 0 if the player is not
// among them.
nlohmann::json VadEridRooms::table(const Room& room, const std::string& playerId, std::int64_t nowMs) const {
    const auto ranked = standings(room, nowMs);
    return {{"playerScores", scoresJson(ranked)}, {"rank", placeOf(ranked, playerId)}};
}

// The level is read only for its checks; the choice of room depends on the target. Outside a
// window the reply is a JSON null.
nlohmann::json VadEridRooms::join(const nlohmann::json& request, std::int64_t nowMs) {
    const std::string playerId = RequestMembers::playerId(request);
    (void)RequestMembers::integer(request, "level", INT_MIN, INT_MAX);
    const int target = RequestMembers::integer(request, "target", 1, kMaxTarget);
    const EventWindow window = windows.current(nowMs);
    if (!window.contains(nowMs)) return nullptr;

    const Room* room = roomOf(playerId, nowMs);
    // A new seat is needed without a room, with a room from another window, or after a decided
    // race. The null test must come first, as the others dereference the room.
    if (room == nullptr || room->times != window.times || decided(*room, playerId, nowMs)) {
        room = &seat(
            playerId, window.times, nowMs,
            [&](const Room& r) {
                // One member at the target already closes a room to newcomers, although its other
                // members race on until three have finished.
                if (r.target != target || nowMs >= r.endMs) return false;
                for (const Standing& s : standings(r, nowMs))
                    if (s.score >= r.target) return false;
                return true;
            },
            [&] { return Room{.target = target, .openedMs = nowMs, .endMs = window.endTime}; });
    }
    // For a returning player beginTime is the room's original opening, not the moment of this
    // call.
    return {{"times", window.times}, {"beginTime", room->openedMs}, {"endTime", room->endMs}};
}

}  // namespace Quorrel::GameServer
