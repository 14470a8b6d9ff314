/*
 * Follows the league through its periods by moving the server's clock and posting scores. A first
 * post places a player in a group, which bots fill up to the group size, and later reads show the
 * bots' scores at the current time. Each test starts its own fixture, so groups and scores are not
 * shared, but within a test the order of posts and clock moves matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameServerClient.h"

using Quorrel::GameServer::GameServerFixture;
using Quorrel::GameServer::ServerSettings;

namespace {

// score is the player's total for the period, not an amount to add. The reply is null when the
// period is not running.
nlohmann::json post(GameServerClient& client, const std::string& player, int times, int score) {
    return client.result("Activity/updateScore", {{"playerId", player}, {"times", times}, {"score", score}});
}

nlohmann::json group(GameServerClient& client, const std::string& player, int times) {
    return client.result("Activity/getGroupRankInfo", {{"playerId", player}, {"times", times}});
}

// Ranking order: score down, the earlier time first.
void expectRanked(const nlohmann::json& rows) {
    // Comparing neighbours is enough to prove the whole order; a table of one row or none passes.
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto &a = rows[i - 1], &b = rows[i];
        EXPECT_TRUE(a["score"] > b["score"] ||
                    (a["score"] == b["score"] && a["updateTimestamp"] <= b["updateTimestamp"]))
            << a.dump() << " before " << b.dump();
    }
}

}  // namespace

TEST(GameServerLeague, BotsClimbAndThePlayerIsRanked) {
    GameServerFixture server({.seed = 3});
    GameServerClient client(server);
    GameServerClient::at(server, 1);
    EXPECT_EQ(group(client, "me", 1), nlohmann::json::array()) << "no group before a first post";

    const auto first = post(client, "me", 1, 0);
    EXPECT_EQ(first["groupId"], 1);
    auto rows = group(client, "me", 1);
    // The player and 29 bots.
    ASSERT_EQ(rows.size(), 30u);

    GameServerClient::at(server, 20);
    const auto later = group(client, "me", 1);
    int climbed = 0;
    for (size_t i = 0; i < later.size(); ++i) {
        // The player posts nothing between the two reads, so only bots are compared.
        if (later[i]["playerId"] == "me") continue;
        // Rows are matched by id, because climbing bots change places between the two tables.
        for (const auto& before : rows)
            if (before["playerId"] == later[i]["playerId"]) {
                EXPECT_GE(later[i]["score"], before["score"]);
                // The comparison adds 1 for each bot whose score rose; more than 20 of the 29 must
                // have done so.
                climbed += later[i]["score"] > before["score"];
            }
    }
    EXPECT_GT(climbed, 20) << "bots climb at their paces";
    expectRanked(later);

    // The player's rank follows the score among the bots'.
    const int top = later[0]["score"];
    // One point above the leader puts the player first.
    EXPECT_EQ(post(client, "me", 1, top + 1)["myRank"], 1);
    const auto ranked = group(client, "me", 1);
    EXPECT_EQ(ranked[0]["playerId"], "me");
    // The server's clock runs on between the post and this check, so two seconds of difference are
    // allowed.
    EXPECT_NEAR(ranked[0]["updateTimestamp"].get<double>(), static_cast<double>(server.nowMs()), 2000)
        << "the time of the post";
    // A second player with the same total later ranks behind; both sit in group 1 in place of bots.
    const auto rival = post(client, "rival", 1, top + 1);
    EXPECT_EQ(rival["groupId"], 1);
    EXPECT_EQ(rival["myRank"], 2);
    // The size stays at 30 with two players in it, so the rival took a bot's row and did not add
    // one.
    EXPECT_EQ(group(client, "me", 1).size(), 30u);
    // Repeating the same total keeps the earlier time, so the order holds.
    EXPECT_EQ(post(client, "me", 1, top + 1)["myRank"], 1);
}

TEST(GameServerLeague, PostsOutsideTheRunningPeriodAreNull) {
    GameServerFixture server;
    GameServerClient client(server);
    // At minute 5 period 1 is running, so a post for period 2 comes too early.
    GameServerClient::at(server, 5);
    EXPECT_TRUE(post(client, "me", 2, 4).is_null()) << "a period not begun";
    EXPECT_EQ(post(client, "me", 1, 4)["groupId"], 1);
    // By minute 31 period 1 is over and its scores can no longer change.
    GameServerClient::at(server, 31);
    EXPECT_TRUE(post(client, "me", 1, 5).is_null()) << "an ended period";
    // The ended period's table stays readable for the result screen, frozen at its end.
    const auto final = group(client, "me", 1);
    ASSERT_EQ(final.size(), 30u);
    GameServerClient::at(server, 50);
    // The whole table is compared, so a bot that kept climbing after the end would fail this.
    EXPECT_EQ(group(client, "me", 1), final);
    // Two periods on, it is dropped.
    GameServerClient::at(server, 61);
    EXPECT_EQ(group(client, "me", 1), nlohmann::json::array());
}

TEST(GameServerLeague, PlayersFillGroupsByFirstPost) {
    ServerSettings small;
    small.leagueGroupSize = 3;
    GameServerFixture server({.settings = small});
    GameServerClient client(server);
    GameServerClient::at(server, 1);
    // With groups of three, p0 to p2 share group 1 and p3 opens group 2.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(post(client, "p" + std::to_string(i), 1, 1)["groupId"], i < 3 ? 1 : 2) << i;
    // p3 is the only player in group 2, so the other two rows are bots.
    EXPECT_EQ(group(client, "p3", 1).size(), 3u);
    int humans = 0;
    // The players' ids begin with 'p'; three such rows in a group of three leave no room for bots.
    for (const auto& row : group(client, "p0", 1)) humans += row["playerId"].get<std::string>()[0] == 'p';
    EXPECT_EQ(humans, 3);
}
