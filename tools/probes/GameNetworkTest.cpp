/*
 * Plays made-up players against the game server through GameNetwork and prints the replies for a
 * person to read. Each coroutine calls RequireLoopback before its first request, and that throws
 * unless the server is a loopback one, so test players do not end up on a remote server. Most
 * methods wrap a single call; TestBase and testConcurrency chain those wrappers, awaiting each
 * before starting the next.
 */
#include "tools/probes/GameNetworkTest.h"

#include <cstdint>
#include <stdexcept>

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/Util.h"
#include "online/GameNetwork.h"
#include "tools/GMTools.h"

namespace Quorrel {

using Vastrel::Util;

namespace {

// VadEridRooms::join seats players together only if their targets are equal, so one shared value
// lets these players meet in a room.
constexpr int kVadEridTarget = 15;

// Join, update and get all build the name here, so the same number reaches the same player in
// each.
std::string vadEridPlayer(int id) {
    return "player" + std::to_string(id);
}

// Both ends are included; nothing is added when `from` is above `to`.
void appendRange(std::vector<int>& numbers, int from, int to) {
    for (int n = from; n <= to; ++n) numbers.push_back(n);
}

}  // namespace

void GameNetworkTest::RequireLoopback() {
    if (!GMTools::ServerIsLoopback("GameNetworkTest"))
        throw std::runtime_error("refused: the game server is no loopback one");
}

// The fixed list holds 31 numbers (10 + 10 + 4 + 4 + 3); from index 31 on, numbers run upwards
// from 2001. A count of 33 therefore ends in 2001, 2002, and a count of 0 or less gives an empty
// list.
std::vector<int> GameNetworkTest::PlayerNumbers(int count) {
    std::vector<int> fixed = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    appendRange(fixed, 101, 110);
    appendRange(fixed, 201, 204);
    appendRange(fixed, 501, 504);
    appendRange(fixed, 1001, 1003);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(i < int(fixed.size()) ? fixed[size_t(i)] : 2001 + i - int(fixed.size()));
    return numbers;
}

// Gives 96 names (50 + 25 + 12 + 6 + 3), from "p1" to "p1003". The prefix differs from the
// "player" used in TestBase, so the two tests use separate players.
std::vector<std::string> GameNetworkTest::ConcurrencyPlayers() {
    std::vector<int> numbers;
    appendRange(numbers, 1, 50);
    appendRange(numbers, 101, 125);
    appendRange(numbers, 201, 212);
    appendRange(numbers, 501, 506);
    appendRange(numbers, 1001, 1003);
    std::vector<std::string> players;
    for (int n : numbers) players.push_back("p" + std::to_string(n));
    return players;
}

engine::Task<void> GameNetworkTest::Test() {
    RequireLoopback();
    co_await GameNetwork::Instance().GetDozodaZudoInfo();
}

// The id is taken by value so that the coroutine's frame holds its own copy while suspended; a
// reference to a caller's temporary could dangle by then.
engine::Task<void> GameNetworkTest::TestJoinRoom(std::string playerId, int level) {
    RequireLoopback();
    auto info = co_await GameNetwork::Instance().JoinRoom(playerId, level);
    Util::PrintJsonStr(info, "info:");
}

engine::Task<void> GameNetworkTest::TestUpdateRoomScore(std::string playerId, int score) {
    RequireLoopback();
    auto playerScores = co_await GameNetwork::Instance().UpdateRoomScore(playerId, score);
    Util::PrintJsonStr(playerScores, "playerScores:");
}

engine::Task<void> GameNetworkTest::TestGetRoomScore(std::string playerId) {
    RequireLoopback();
    auto playerScores = co_await GameNetwork::Instance().GetRoomScore(playerId);
    Util::PrintJsonStr(playerScores, "playerScores:");
}

// The number serves twice, in the player's name and as the level.
engine::Task<void> GameNetworkTest::TestJoinVadErid(int id) {
    RequireLoopback();
    auto info = co_await GameNetwork::Instance().JoinVadErid(vadEridPlayer(id), id, kVadEridTarget);
    Util::PrintJsonStr(info, "info:");
}

engine::Task<void> GameNetworkTest::TestUpdateVadEridScore(int id, int score) {
    RequireLoopback();
    auto playerScores = co_await GameNetwork::Instance().UpdateVadEridScore(vadEridPlayer(id), score);
    Util::PrintJsonStr(playerScores, "playerScores:");
}

engine::Task<void> GameNetworkTest::TestGetVadEridScore(int id) {
    RequireLoopback();
    auto playerScores = co_await GameNetwork::Instance().GetVadEridScore(vadEridPlayer(id));
    Util::PrintJsonStr(playerScores, "playerScores:");
}

// Everyone joins first, then each round updates and reads one player in turn: 3 players and 5
// rounds give 10, 20, 30, 10, 20. The score is the whole seconds since the start, joining
// included, so 12,700 ms send 12.
engine::Task<void> GameNetworkTest::TestBase(int players, int rounds) {
    RequireLoopback();
    const int64_t start = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    const std::vector<int> numbers = PlayerNumbers(players);
    for (int n : numbers) co_await TestJoinRoom("player" + std::to_string(n), n);
    // The test for an empty list prevents a remainder by zero when no players were asked for.
    for (int k = 0; k < rounds && !numbers.empty(); ++k) {
        const std::string player = "player" + std::to_string(numbers[size_t(k) % numbers.size()]);
        const auto elapsed = int32_t(Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() - start);
        co_await TestUpdateRoomScore(player, elapsed / 1000);
        co_await TestGetRoomScore(player);
    }
}

// Requests go out one at a time, and the players are not joined to a room here first.
engine::Task<void> GameNetworkTest::testConcurrency() {
    RequireLoopback();
    for (const std::string& player : ConcurrencyPlayers()) co_await TestGetRoomScore(player);
}

}  // namespace Quorrel
