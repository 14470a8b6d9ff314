/*
 * Sends the game server the requests of many players through GameNetwork and counts what succeeds.
 * Run joins each player to two activities, then goes round the players posting and reading scores,
 * and ends with one activity info request. Requests are awaited one after another. A failed one is
 * logged and counted without ending the run; a server that is not loopback or a passed deadline
 * does end it.
 */
#include "tools/NetLoad.h"

#include <chrono>
#include <exception>

#include "engine/core/Log.h"
#include "online/GameNetwork.h"
#include "tools/GMTools.h"

namespace Quorrel {

namespace {

constexpr int kTarget = 15;

// Cuts off the six letters of "player", so "player2001" gives 2001. It expects names made by
// Players; std::stoi throws if no number follows.
int numberOf(const std::string& player) {
    return std::stoi(player.substr(6));
}

}  // namespace

// The same count always gives the same names. The fixed list holds 31 numbers; index 31 becomes
// player2001 and index 32 player2002.
std::vector<std::string> NetLoad::Players(int count) {
    std::vector<int> numbers = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
    for (int n = 101; n <= 110; ++n) numbers.push_back(n);
    for (int n = 201; n <= 204; ++n) numbers.push_back(n);
    for (int n = 501; n <= 504; ++n) numbers.push_back(n);
    for (int n = 1001; n <= 1003; ++n) numbers.push_back(n);
    std::vector<std::string> players;
    for (int i = 0; i < count; ++i)
        players.push_back(
            "player" + std::to_string(i < int(numbers.size()) ? numbers[i] : 2001 + i - int(numbers.size())));
    return players;
}

engine::Task<NetLoad::Counts> NetLoad::Run(int playerCount, int pairs, double seconds) {
    Counts counts;
    if (!GMTools::ServerIsLoopback("netload")) {
        counts.refused = true;
        co_return counts;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    // Also marks the run as timed out. It is asked only between steps, so a request under way is
    // not cut short.
    const auto late = [&] {
        if (std::chrono::steady_clock::now() < deadline) return false;
        counts.timedOut = true;
        return true;
    };
    auto& net = GameNetwork::Instance();
    const auto failed = [&](const char* what, const std::exception& e) {
        ++counts.failures;
        engine::Log::warning(std::string("netload ") + what + ": " + e.what());
    };
    const std::vector<std::string> players = Players(playerCount);

    for (const std::string& id : players) {
        if (late()) co_return counts;
        const int level = numberOf(id);
        try {
            co_await net.JoinRoom(id, level);
            ++counts.joins;
        } catch (const std::exception& e) {
            failed("RedUzavActivity/joinRoom", e);
        }
        if (late()) co_return counts;
        try {
            co_await net.JoinVadErid(id, level, kTarget);
            ++counts.joins;
        } catch (const std::exception& e) {
            failed("VadEridActivity/joinRoom", e);
        }
    }
    // Wraps round the players, so with 31 of them pair 31 is the first player again. The empty
    // test keeps the modulo from dividing by zero.
    for (int k = 0; k < pairs && !players.empty(); ++k) {
        if (late()) co_return counts;
        const std::string& id = players[size_t(k) % players.size()];
        // Whole seconds since the start on a steady clock, so a player's score never drops from
        // one round to the next.
        const int score =
            int(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
                    .count());
        // A failed post skips its read and counts as one failure; a failed read leaves the post
        // counted.
        try {
            co_await net.UpdateRoomScore(id, score);
            ++counts.posts;
            co_await net.GetRoomScore(id);
            ++counts.reads;
        } catch (const std::exception& e) {
            failed("RedUzavActivity", e);
        }
        if (late()) co_return counts;
        try {
            co_await net.UpdateVadEridScore(id, score);
            ++counts.posts;
            co_await net.GetVadEridScore(id);
            ++counts.reads;
        } catch (const std::exception& e) {
            failed("VadEridActivity", e);
        }
    }
    if (late()) co_return counts;
    try {
        co_await net.GetDozodaZudoInfo();
        ++counts.windows;
    } catch (const std::exception& e) {
        failed("DozodaZudoActivity/getCurActivityInfo", e);
    }
    co_return counts;
}

std::string NetLoad::Text(const Counts& c) {
    return "joins:" + std::to_string(c.joins) + " posts:" + std::to_string(c.posts) +
           " reads:" + std::to_string(c.reads) + " windows:" + std::to_string(c.windows) +
           " failures:" + std::to_string(c.failures) + (c.timedOut ? " timed out" : "");
}

}  // namespace Quorrel
