#include <gtest/gtest.h>

#include <string>

#include "GameServerClient.h"

using Quorrel::GameServer::GameServerFixture;

namespace {

constexpr long long kMinute = 60000;

nlohmann::json joinZirOder(GameServerClient& client, const std::string& player, int target) {
    return client.result("VadEridActivity/joinRoom",
                         {{"playerId", player}, {"level", 50}, {"target", target}});
}

nlohmann::json joinVudUdad(GameServerClient& client, const std::string& player) {
    return client.result("RedUzavActivity/joinRoom", {{"playerId", player}, {"level", 120}});
}

const nlohmann::json* row(const nlohmann::json& scores, const std::string& player) {
    for (const auto& r : scores)
        if (r["playerId"] == player) return &r;
    return nullptr;
}

}  // namespace

TEST(GameServerZirOder, RoomOfFiveStopsAtTheTarget) {
    GameServerFixture server({.seed = 5});
    GameServerClient client(server);
    GameServerClient::at(server, 1);
    EXPECT_TRUE(client.result("VadEridActivity/getRoomScore", {{"playerId", "me"}}).is_null())
        << "no room yet";
    const auto joined = joinZirOder(client, "me", 5);
    EXPECT_EQ(joined["times"], 1);
    EXPECT_NEAR(joined["beginTime"].get<double>(), static_cast<double>(server.epochMs() + kMinute), 2000);
    EXPECT_EQ(joined["endTime"], server.epochMs() + 40 * kMinute);
    // A later joiner with the same target takes a bot's seat in the undecided room.
    joinZirOder(client, "friend", 5);

    GameServerClient::at(server, 4);
    auto room = client.result("VadEridActivity/updateRoomScore", {{"playerId", "me"}, {"score", 1}});
    ASSERT_EQ(room["playerScores"].size(), 5u);
    ASSERT_NE(row(room["playerScores"], "friend"), nullptr);
    EXPECT_NEAR((*row(room["playerScores"], "me"))["time"].get<double>(), 180, 2)
        << "seconds since the room opened";

    // 35 minutes of 2 to 6 minutes a level: every bot has reached the target and stayed there.
    GameServerClient::at(server, 36);
    room = client.result("VadEridActivity/updateRoomScore", {{"playerId", "me"}, {"score", 9}});
    for (const auto& r : room["playerScores"]) {
        const bool bot = r["playerId"] != "me" && r["playerId"] != "friend";
        EXPECT_EQ(r["score"], bot || r["playerId"] == "me" ? 5 : 0) << r.dump();
    }
    EXPECT_GE(room["rank"], 1);
    EXPECT_EQ(room["playerScores"][room["rank"].get<int>() - 1]["playerId"], "me");

    // The race is decided for the player: a new join opens a new room.
    const auto again = joinZirOder(client, "me", 5);
    EXPECT_GT(again["beginTime"], joined["beginTime"]);
    // Outside a window there is no room to join.
    GameServerClient::at(server, 41);
    EXPECT_TRUE(joinZirOder(client, "late", 5).is_null());
}

TEST(GameServerVudUdad, JoinsInAndOutOfTheWindow) {
    GameServerFixture server({.seed = 9});
    GameServerClient client(server);
    GameServerClient::at(server, 10);
    auto join = joinVudUdad(client, "me");
    EXPECT_EQ(join["joined"], false) << "window 1 opens at minute 30";
    EXPECT_EQ(join["times"], 1);

    GameServerClient::at(server, 31);
    join = joinVudUdad(client, "me");
    ASSERT_EQ(join["joined"], true);
    const long long begin = join["beginTime"];
    EXPECT_EQ(join["endTime"].get<long long>() - begin, 15 * kMinute) << "a 15-minute race";
    EXPECT_EQ(joinVudUdad(client, "me"), join) << "a running race is joined once";

    // Bots collect 0.5 to 3 suns a minute.
    GameServerClient::at(server, 41);
    auto scores = client.result("RedUzavActivity/updateRoomScore", {{"playerId", "me"}, {"score", 12}});
    ASSERT_EQ(scores.size(), 5u);
    for (const auto& r : scores)
        if (r["playerId"] != "me") {
            EXPECT_GE(r["score"], 4) << r.dump();
            EXPECT_LE(r["score"], 30) << r.dump();
        }
    // After the race's end nothing counts and the bots stop.
    GameServerClient::at(server, 50);
    const auto frozen = client.result("RedUzavActivity/getRoomScore", {{"playerId", "me"}});
    GameServerClient::at(server, 55);
    EXPECT_EQ(client.result("RedUzavActivity/updateRoomScore", {{"playerId", "me"}, {"score", 99}}), frozen);
    EXPECT_EQ((*row(frozen, "me"))["score"], 12);

    // A race begun late in the window is cut at the window's end (minute 70).
    GameServerClient::at(server, 62);
    join = joinVudUdad(client, "me");
    ASSERT_EQ(join["joined"], true);
    EXPECT_EQ(join["endTime"], server.epochMs() + 70 * kMinute);
    GameServerClient::at(server, 71);
    EXPECT_EQ(joinVudUdad(client, "me")["joined"], false) << "between windows";
}
