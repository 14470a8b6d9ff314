/*
 * Keeps the rooms of a race, seats players in them and ranks their members, leaving the bots'
 * progress and the reply's form to derived classes. `rooms` owns the rooms by id, and
 * `roomOfPlayer` points each player to the latest one; the two must change together. Lookups go
 * through `roomOf`, which first drops old windows. Seats with an empty playerId count as bots, and
 * `standings` computes their scores on each call.
 */
#include "tools/gameserver/RoomRace.h"

#include <climits>

#include "tools/gameserver/RequestMembers.h"
#include "tools/gameserver/RouteTable.h"

namespace Quorrel::GameServer {

RoomRace::RoomRace(const EventSchedule& windows, int roomSize, std::size_t maxRooms, std::uint64_t seed,
                   std::uint64_t kind)
    : windows(windows), roomSize(roomSize), seed(seed), kind(kind), maxRooms(maxRooms) {}

void RoomRace::dropEnded(std::int64_t nowMs) {
    // With window 7 current, rooms of 6 and 7 stay.
    const int oldestKept = windows.current(nowMs).times - 1;
    for (auto it = rooms.begin(); it != rooms.end();) {
        if (it->second.times >= oldestKept) {
            ++it;
            continue;
        }
        for (const Seat& s : it->second.seats) {
            // The player may have moved on to a newer room since, so the entry goes only if it
            // still points to the room being dropped.
            const auto mine = roomOfPlayer.find(s.playerId);
            if (mine != roomOfPlayer.end() && mine->second == it->first) roomOfPlayer.erase(mine);
        }
        it = rooms.erase(it);
    }
}

// The pointer stays valid while rooms are added, since map nodes do not move, but a later
// dropEnded may remove the room.
RoomRace::Room* RoomRace::roomOf(const std::string& playerId, std::int64_t nowMs) {
    dropEnded(nowMs);
    const auto it = roomOfPlayer.find(playerId);
    return it == roomOfPlayer.end() ? nullptr : &rooms.at(it->second);
}

RoomRace::Room& RoomRace::seat(const std::string& playerId, int times, std::int64_t nowMs,
                               const std::function<bool(const Room&)>& open,
                               const std::function<Room()>& make) {
    const auto sitsIn = [&playerId](const Room& room) {
        for (const Seat& s : room.seats)
            if (s.playerId == playerId) return true;
        return false;
    };
    // Goes by ascending id, so the oldest room that fits fills up first.
    for (auto& [id, room] : rooms) {
        // A room where the player already sits is skipped, so nobody holds two seats in one room.
        if (room.times != times || sitsIn(room) || !open(room)) continue;
        // Filled from the back, because seat 0 belongs to the player who opened the room. In a
        // room of 5 the next joiners get seats 4, 3, 2 and 1.
        for (int s = roomSize - 1; s >= 0; --s) {
            if (!room.seats[static_cast<size_t>(s)].playerId.empty()) continue;
            // The player does not inherit the bot's score but starts at 0, timed at the moment of
            // joining.
            room.seats[static_cast<size_t>(s)] = {.playerId = playerId,
                                                  .timeSeconds = (nowMs - room.openedMs) / 1000};
            roomOfPlayer[playerId] = id;
            return room;
        }
    }
    // Reached only when no existing room would do, so joining a room with a free seat still works
    // at the limit.
    if (rooms.size() >= maxRooms) throw StateFullError("no room left in the race");
    // Whatever `make` puts into id, times and seats is overwritten below.
    Room room = make();
    room.id = nextId++;
    room.times = times;
    room.seats.assign(static_cast<size_t>(roomSize), Seat{});
    room.seats[0] = {.playerId = playerId};
    roomOfPlayer[playerId] = room.id;
    return rooms.emplace(room.id, std::move(room)).first->second;
}

std::vector<Standing> RoomRace::standings(const Room& room, std::int64_t nowMs) const {
    std::vector<Standing> members;
    for (int s = 0; s < roomSize; ++s) {
        const Seat& seat = room.seats[static_cast<size_t>(s)];
        if (!seat.playerId.empty()) {
            members.push_back(
                {.playerId = seat.playerId, .score = seat.score, .time = seat.timeSeconds, .human = true});
            continue;
        }
        // Bots are asked by seat number, so each keeps its own draw even as players take the seats
        // around it.
        const Climb climb = botClimb(room, s, nowMs);
        // Both kinds of member carry whole seconds since the room opened; a bot's 12999 ms becomes
        // 12.
        members.push_back({.playerId = botId(seed, kind, room.times, room.id, s),
                           .score = climb.score,
                           .time = climb.reachedMs / 1000});
    }
    rankStandings(members);
    return members;
}

nlohmann::json RoomRace::scoresJson(const std::vector<Standing>& ranked) {
    auto rows = nlohmann::json::array();
    for (const Standing& s : ranked)
        rows.push_back({{"playerId", s.playerId}, {"score", s.score}, {"time", s.time}});
    return rows;
}

nlohmann::json RoomRace::updateScore(const nlohmann::json& request, std::int64_t nowMs) {
    const std::string playerId = RequestMembers::playerId(request);
    const int posted = RequestMembers::integer(request, "score", 0, INT_MAX);
    Room* room = roomOf(playerId, nowMs);
    if (room == nullptr) return nullptr;
    // Converted before comparing, so a post that comes to the same kept score leaves its time
    // alone.
    const int score = counted(*room, posted);
    // A post at exactly endMs no longer counts, yet the player still gets the table.
    if (nowMs < room->endMs) {
        for (Seat& s : room->seats) {
            if (s.playerId != playerId || s.score == score) continue;
            s.score = score;
            s.timeSeconds = (nowMs - room->openedMs) / 1000;
        }
    }
    return table(*room, playerId, nowMs);
}

nlohmann::json RoomRace::roomScore(const nlohmann::json& request, std::int64_t nowMs) {
    const std::string playerId = RequestMembers::playerId(request);
    const Room* room = roomOf(playerId, nowMs);
    // The explicit json(nullptr) gives both branches the same type.
    return room == nullptr ? nlohmann::json(nullptr) : table(*room, playerId, nowMs);
}

}  // namespace Quorrel::GameServer
