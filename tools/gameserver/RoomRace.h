#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/gameserver/EventSchedule.h"
#include "tools/gameserver/Standing.h"

namespace Quorrel::GameServer {

/// What the two room races share: rooms of a fixed size opened within an event's windows, the
/// first joiner's room filled with bots whose seats later joiners take, each player in one room
/// at a time, and the rooms of the current and the previous window kept.
class RoomRace {
  public:
    virtual ~RoomRace() = default;

    /// "…/updateRoomScore" {"playerId", "score"}: the player's room table (see `table`), or null
    /// for a player in no room. Scores after the race's end do not count.
    nlohmann::json updateScore(const nlohmann::json& request, std::int64_t nowMs);
    /// "…/getRoomScore" {"playerId"}: as updateScore, without a score.
    nlohmann::json roomScore(const nlohmann::json& request, std::int64_t nowMs);

  protected:
    struct Seat {
        std::string playerId;  // empty while a bot holds the seat
        int score = 0;
        std::int64_t timeSeconds = 0;  // since the room opened, when the score was reached
    };
    struct Room {
        int id = 0;
        int times = 0;
        int target = 0;  // Zir Oder's levels to win; 0 for Vud Udad
        std::int64_t openedMs = 0;
        std::int64_t endMs = 0;  // when the race stops counting
        std::vector<Seat> seats;
    };

    RoomRace(const EventSchedule& windows, int roomSize, std::size_t maxRooms, std::uint64_t seed,
             std::uint64_t kind);

    /// A bot's progress in `room` at `nowMs` (never past the room's end).
    virtual Climb botClimb(const Room& room, int seat, std::int64_t nowMs) const = 0;
    /// The reply of the score routes for `playerId` in `room`.
    virtual nlohmann::json table(const Room& room, const std::string& playerId, std::int64_t nowMs) const = 0;
    /// The score as the room keeps it.
    virtual int counted(const Room&, int score) const { return score; }

    /// The room `playerId` sits in, after dropping the rooms of older windows; null when none.
    Room* roomOf(const std::string& playerId, std::int64_t nowMs);
    /// Seats `playerId` in the first room of window `times` that `open` accepts and that has a
    /// bot seat left (the last bot seat is taken), or in a new room made by `make`.
    /// `make` gives the new room's opening and end.
    Room& seat(const std::string& playerId, int times, std::int64_t nowMs,
               const std::function<bool(const Room&)>& open, const std::function<Room()>& make);
    /// Every member of `room` at `nowMs`, ranked.
    std::vector<Standing> standings(const Room& room, std::int64_t nowMs) const;
    /// The ranked members as the client's `PlayerScore` array reads them.
    static nlohmann::json scoresJson(const std::vector<Standing>& ranked);

    const EventSchedule& windows;
    const int roomSize;
    const std::uint64_t seed;
    const std::uint64_t kind;

  private:
    void dropEnded(std::int64_t nowMs);

    std::size_t maxRooms;
    int nextId = 1;
    std::map<int, Room> rooms;
    std::map<std::string, int> roomOfPlayer;
};

}  // namespace Quorrel::GameServer
