#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace Quorrel {

/// The game server's collect-event and race routes with made-up players, each answer logged as
/// JSON. A failed call ends the probe there. Refused (with an error) unless the game server is a
/// loopback one: the made-up players must never reach a real server.
class GameNetworkTest {
  public:
    /// The collect event's current window; the answer is dropped.
    engine::Task<void> Test();
    /// The load run: `players` made-up players join the Vud Udad rooms, then `rounds` rounds of
    /// a score post and a read, the players taken in turn, the score being whole seconds since
    /// the start.
    engine::Task<void> TestBase(int players = 31, int rounds = 500);
    /// The rooms of the 96 players "p1" … "p1003" read one after the other.
    engine::Task<void> testConcurrency();

    engine::Task<void> TestJoinVadErid(int id);
    engine::Task<void> TestUpdateVadEridScore(int id, int score);
    engine::Task<void> TestGetVadEridScore(int id);
    engine::Task<void> TestJoinRoom(std::string playerId, int level);
    engine::Task<void> TestUpdateRoomScore(std::string playerId, int score);
    engine::Task<void> TestGetRoomScore(std::string playerId);

    /// The load run's player numbers: 10, 20, …, 100, 101 to 110, 201 to 204, 501 to 504 and
    /// 1001 to 1003 (31 of them), then on from 2001 for more.
    static std::vector<int> PlayerNumbers(int count);
    /// The 96 players of `testConcurrency`, in order.
    static std::vector<std::string> ConcurrencyPlayers();

  private:
    /// Throws unless the game server is a loopback one.
    static void RequireLoopback();
};

}  // namespace Quorrel
