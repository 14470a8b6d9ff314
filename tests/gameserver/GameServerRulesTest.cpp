/*
 * Drives GameRules directly, without envelope or transport, passing the time in with each request.
 * That makes a whole session repeatable, so replies can be compared between runs of equal and
 * different seeds. The other tests cover refusals: RequestError for malformed members and
 * StateFullError once the limits in ServerSettings are reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "sdk/social/SocialToken.h"
#include "tools/gameserver/GameRules.h"
#include "tools/gameserver/RouteTable.h"

using Quorrel::GameServer::GameRules;
using Quorrel::GameServer::RequestError;
using Quorrel::GameServer::ServerSettings;

namespace {

constexpr std::int64_t kEpoch = 1'798'000'000'000;
constexpr std::int64_t kMinute = 60000;

// One request of the session; minute counts from the epoch and may be fractional.
struct Step {
    const char* route;
    nlohmann::json request;
    double minute;
};

// A morning of play on every kind of route.
const std::vector<Step>& session() {
    // The minutes are not in rising order: the league table is asked for at 25 after a room post
    // at 38. The replies must be repeatable even when the time passed in steps back.
    static const std::vector<Step> steps = {
        {"Activity/updateScore", {{"playerId", "a"}, {"times", 1}, {"score", 3}}, 2},
        {"VadEridActivity/joinRoom", {{"playerId", "a"}, {"level", 40}, {"target", 15}}, 3},
        {"Activity/updateScore", {{"playerId", "b"}, {"times", 1}, {"score", 5}}, 9},
        {"VadEridActivity/updateRoomScore", {{"playerId", "a"}, {"score", 2}}, 12},
        {"RedUzavActivity/joinRoom", {{"playerId", "b"}, {"level", 120}}, 31},
        {"RedUzavActivity/updateRoomScore", {{"playerId", "b"}, {"score", 7}}, 38},
        {"Activity/getGroupRankInfo", {{"playerId", "a"}, {"times", 1}}, 25},
        {"VadEridActivity/getRoomScore", {{"playerId", "a"}}, 39},
        {"RedUzavActivity/getRoomScore", {{"playerId", "b"}}, 44},
    };
    return steps;
}

// Builds new rules on each call, so no scores or rooms carry over between runs and the seed is the
// one thing that differs.
std::vector<nlohmann::json> play(std::uint64_t seed) {
    GameRules rules(ServerSettings{}, seed, kEpoch);
    std::vector<nlohmann::json> replies;
    // A step at minute 2 is answered at kEpoch + 120000.
    for (const Step& s : session())
        replies.push_back(
            rules.answer(s.route, s.request, kEpoch + static_cast<std::int64_t>(s.minute * kMinute)));
    return replies;
}

}  // namespace

TEST(GameServerRules, EqualSeedsClockAndRequestsGiveEqualReplies) {
    const auto first = play(11);
    EXPECT_EQ(play(11), first);
    EXPECT_NE(play(12), first) << "the seed moves the bots";
}

TEST(GameServerRules, RefusesMembersOfTheWrongKind) {
    GameRules rules(ServerSettings{}, 1, kEpoch);
    // The cases are a missing score, an empty player id, a negative score, a score and a times too
    // large for a signed 64-bit integer, a zero target, absent members, a save without displayData
    // and a player id of 200 characters.
    const std::pair<const char*, nlohmann::json> bad[] = {
        {"Activity/updateScore", {{"playerId", "a"}, {"times", 1}}},
        {"Activity/updateScore", {{"playerId", ""}, {"times", 1}, {"score", 1}}},
        {"Activity/updateScore", {{"playerId", "a"}, {"times", 1}, {"score", -1}}},
        {"Activity/updateScore", {{"playerId", "a"}, {"times", 1}, {"score", 1e20}}},
        {"Activity/updateScore", {{"playerId", "a"}, {"times", 18446744073709551615ULL}, {"score", 1}}},
        {"VadEridActivity/joinRoom", {{"playerId", "a"}, {"level", 40}, {"target", 0}}},
        {"RedUzavActivity/getMoreActivitiesInfo", nlohmann::json::object()},
        {"Sync/save", {{"socialId", "x"}, {"socialType", 1}, {"data", "d"}}},
        {"Save", {{"playerId", std::string(200, 'p')}, {"key", "k"}, {"value", 1}}},
    };
    for (const auto& [route, request] : bad)
        EXPECT_THROW(rules.answer(route, request, kEpoch), RequestError) << request;
}

TEST(GameServerRules, StateIsBounded) {
    ServerSettings small;
    small.maxEntries = 2;
    GameRules rules(small, 1, kEpoch);
    // The token key is set before the first save, because save issues a token for its id.
    engine::Settings::set(sdk::SocialToken::KeySetting, "bounded-test-key");
    const auto save = [&](const std::string& id) {
        return rules.answer("Sync/save",
                            {{"socialId", id},
                             {"socialType", 1},
                             {"data", ""},
                             {"displayData", ""},
                             {"socialToken", sdk::SocialToken::issue(1, id)}},
                            kEpoch);
    };
    save("a");
    save("b");
    // "a" and "b" fill both entries, so a third id is refused, while saving "a" again needs no new
    // entry.
    EXPECT_THROW(save("c"), Quorrel::GameServer::StateFullError);
    EXPECT_EQ(save("a"), true) << "known entries are still served";

    ServerSettings tight;
    tight.maxStoredBytes = 200;
    GameRules store(tight, 1, kEpoch);
    const auto value = [&](const std::string& player, std::size_t bytes) {
        return store.answer("Save", {{"playerId", player}, {"key", "k"}, {"value", std::string(bytes, 'v')}},
                            kEpoch);
    };
    // Counting the values alone, 150 + 100 passes the limit of 200. Once "a" shrinks to 10, the
    // same 100 bytes for "b" fit, since 10 + 100 = 110. The refused save must leave nothing behind
    // that counts.
    value("a", 150);
    EXPECT_THROW(value("b", 100), Quorrel::GameServer::StateFullError) << "past the bytes kept in all";
    EXPECT_EQ(value("a", 10), true) << "a smaller copy replaces the larger one";
    EXPECT_EQ(value("b", 100), true);
}
