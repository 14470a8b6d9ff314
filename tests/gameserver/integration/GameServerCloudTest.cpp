#include <gtest/gtest.h>

#include "GameServerClient.h"

using Quorrel::GameServer::GameServerFixture;

TEST(GameServerCloud, SyncLoadsNothingThenTheLastCopy) {
    GameServerFixture server;
    GameServerClient client(server);
    const nlohmann::json who = {{"socialId", "fb-42"}, {"socialType", 1}};
    EXPECT_TRUE(client.result("Sync/load", who).is_null());

    nlohmann::json copy = who;
    copy["data"] = R"({"PlayerData":{"Level":12}})";
    copy["displayData"] = R"({"ClientVersion":9,"Lv":12})";
    EXPECT_EQ(client.result("Sync/save", copy), true);
    EXPECT_EQ(client.result("Sync/load", who), copy);

    copy["data"] = R"({"PlayerData":{"Level":13}})";
    EXPECT_EQ(client.result("Sync/save", copy), true);
    EXPECT_EQ(client.result("Sync/load", who), copy) << "the last copy";
    EXPECT_TRUE(client.result("Sync/load", {{"socialId", "fb-42"}, {"socialType", 2}}).is_null())
        << "another provider's account is another copy";

    EXPECT_EQ(client.result(
                  "Save", {{"playerId", "p1"}, {"key", "A_ABTestGroup"}, {"value", {{"abTestGroup", "A"}}}}),
              true);
}
