/*
 * Runs timed races in which bots gain score at a seeded rate until the room ends. `join` finds the
 * player's running room or has the base class seat the player in one, and the base class's score
 * routes then call back into `botClimb` and `table`. Rooms, seats and the dropping of old windows
 * are all kept by RoomRace; this class adds only the race length and the bots' rates.
 */
#include "tools/gameserver/RedUzavRooms.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "tools/gameserver/RequestMembers.h"
#include "tools/gameserver/SeededDraw.h"

namespace Quorrel::GameServer {
namespace {

constexpr std::uint64_t kRedUzav = 3;

}  // namespace

RedUzavRooms::RedUzavRooms(const EventSchedule& windows, const ServerSettings& settings, std::uint64_t seed)
    : RoomRace(windows, settings.redUzavRoomSize, settings.maxEntries, seed, kRedUzav),
      raceMinutes(settings.redUzavRaceMinutes),
      minRate(settings.redUzavBotMinSunsPerMinute),
      maxRate(settings.redUzavBotMaxSunsPerMinute) {}

// The draw is keyed by kind, window, room and seat, not by time, so a bot keeps one rate for the
// whole race.
Climb RedUzavRooms::botClimb(const Room& room, int seat, std::int64_t nowMs) const {
    const double rate =
        SeededDraw::uniform(seed,
                            {kind, static_cast<std::uint64_t>(room.times),
                             static_cast<std::uint64_t>(room.id), static_cast<std::uint64_t>(seat)},
                            minRate, maxRate);
    // Capping the time at the room's end freezes the bots when players' scores stop counting too.
    return climbAt(rate, std::min(nowMs, room.endMs) - room.openedMs);
}

nlohmann::json RedUzavRooms::join(const nlohmann::json& request, std::int64_t nowMs) {
    const std::string playerId = RequestMembers::playerId(request);
    (void)RequestMembers::integer(request, "level", INT_MIN, INT_MAX);
    const EventWindow window = windows.current(nowMs);
    if (!window.contains(nowMs))
        return {{"times", window.times},
                {"beginTime", window.beginTime},
                {"endTime", window.endTime},
                {"joined", false}};

    // Also drops the rooms of older windows, which makes space under the room limit before `seat`
    // may need it.
    const Room* room = roomOf(playerId, nowMs);
    // A new seat is needed when the player has no room, when the room belongs to an earlier
    // window, or when its race is over.
    if (room == nullptr || room->times != window.times || nowMs >= room->endMs) {
        // With 10 minutes a race lasts 600000 ms, but one opened 4 minutes before the window
        // closes ends with the window.
        const std::int64_t raceEnd =
            std::min(window.endTime, nowMs + static_cast<std::int64_t>(std::llround(raceMinutes * 60000.0)));
        // Someone joining a room already open gets that room's opening and end, and so a shorter
        // race; `raceEnd` serves only a newly made room.
        room = &seat(
            playerId, window.times, nowMs, [&](const Room& r) { return nowMs < r.endMs; },
            [&] { return Room{.openedMs = nowMs, .endMs = raceEnd}; });
    }
    return {
        {"times", window.times}, {"beginTime", room->openedMs}, {"endTime", room->endMs}, {"joined", true}};
}

nlohmann::json RedUzavRooms::table(const Room& room, const std::string&, std::int64_t nowMs) const {
    return scoresJson(standings(room, nowMs));
}

}  // namespace Quorrel::GameServer
