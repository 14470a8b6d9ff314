/*
 * Exercises cloud copies over HTTPS, from the sealed request to the stored copy and back. A copy
 * belongs to a pair of socialId and socialType, and a token issued for that same pair opens it. A
 * refused token still gets status 200: loading yields null, as if there were no copy, and saving
 * yields false. The last test reads the server's verbose log to see that the token is masked
 * there.
 */
#include <gtest/gtest.h>

#include "GameServerClient.h"
#include "sdk/social/SocialToken.h"

using Quorrel::GameServer::GameServerFixture;

TEST(GameServerCloud, SyncLoadsNothingThenTheLastCopy) {
    GameServerFixture server;
    GameServerClient client(server);
    const std::string token = sdk::SocialToken::issue(1, "fb-42");
    const nlohmann::json who = {{"socialId", "fb-42"}, {"socialType", 1}, {"socialToken", token}};
    EXPECT_TRUE(client.result("Sync/load", who).is_null());

    // copy is what a load should return; posted is the same with the token added, as a save needs
    // it.
    nlohmann::json copy = {{"socialId", "fb-42"}, {"socialType", 1}};
    copy["data"] = R"({"PlayerData":{"Level":12}})";
    copy["displayData"] = R"({"ClientVersion":9,"Lv":12})";
    nlohmann::json posted = copy;
    posted["socialToken"] = token;
    EXPECT_EQ(client.result("Sync/save", posted), true);
    EXPECT_EQ(client.result("Sync/load", who), copy) << "the copy comes back without the token";

    // Both objects change together, so the expected copy stays in step with the posted one.
    posted["data"] = copy["data"] = R"({"PlayerData":{"Level":13}})";
    EXPECT_EQ(client.result("Sync/save", posted), true);
    EXPECT_EQ(client.result("Sync/load", who), copy) << "the last copy";
    // The token is issued for type 2, so null here means that no copy exists and not that the
    // token was refused.
    EXPECT_TRUE(client
                    .result("Sync/load", {{"socialId", "fb-42"},
                                          {"socialType", 2},
                                          {"socialToken", sdk::SocialToken::issue(2, "fb-42")}})
                    .is_null())
        << "another provider's account is another copy";

    // The "Save" route is keyed by playerId and key and takes no social token.
    EXPECT_EQ(client.result(
                  "Save", {{"playerId", "p1"}, {"key", "A_ABTestGroup"}, {"value", {{"abTestGroup", "A"}}}}),
              true);
}

TEST(GameServerCloud, AnAccountIdWithoutItsProvidersTokenReachesNoCopy) {
    GameServerFixture server;
    GameServerClient client(server);
    nlohmann::json copy = {{"socialId", "fb-42"}, {"socialType", 1}, {"data", "{}"}, {"displayData", "{}"}};
    copy["socialToken"] = sdk::SocialToken::issue(1, "fb-42");
    // The copy has to exist first, or the null replies below would prove nothing.
    ASSERT_EQ(client.result("Sync/save", copy), true);

    // In turn: no token at all, an empty one, one for another account, one for another provider,
    // and a number in place of a string.
    const nlohmann::json wrong[] = {nlohmann::json(nullptr), nlohmann::json(""),
                                    nlohmann::json(sdk::SocialToken::issue(1, "fb-43")),
                                    nlohmann::json(sdk::SocialToken::issue(2, "fb-42")), nlohmann::json(7)};
    for (const auto& token : wrong) {
        nlohmann::json who = {{"socialId", "fb-42"}, {"socialType", 1}};
        // The null case stands for a request without the member, so nothing is added for it.
        if (!token.is_null()) who["socialToken"] = token;
        EXPECT_TRUE(client.result("Sync/load", who).is_null()) << token;
        nlohmann::json overwrite = who;
        overwrite["data"] = "stolen";
        overwrite["displayData"] = "{}";
        EXPECT_EQ(client.result("Sync/save", overwrite), false) << token;
    }
    nlohmann::json who = {{"socialId", "fb-42"}, {"socialType", 1}, {"socialToken", copy["socialToken"]}};
    // Loading with the right token shows that the refused saves left the stored data at "{}".
    EXPECT_EQ(client.result("Sync/load", who).value("data", ""), "{}") << "nothing was overwritten";
}

TEST(GameServerCloud, TheVerboseLogLeavesOutTheSignInToken) {
    GameServerFixture server({.verbose = true});
    GameServerClient client(server);
    const std::string token = sdk::SocialToken::issue(1, "fb-42");
    nlohmann::json posted = {{"socialId", "fb-42"}, {"socialType", 1}, {"socialToken", token}};
    posted["data"] = R"({"PlayerData":{"Level":12}})";
    posted["displayData"] = "{}";
    ASSERT_EQ(client.result("Sync/save", posted), true);
    ASSERT_FALSE(
        client.result("Sync/load", {{"socialId", "fb-42"}, {"socialType", 1}, {"socialToken", token}})
            .is_null());

    int requests = 0;
    for (const std::string& line : server.logLines()) {
        // Every line is searched, not just the request lines, so a token repeated in a reply would
        // be found too.
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        if (line.starts_with("request /Sync/")) {
            ++requests;
            EXPECT_NE(line.find("\"socialToken\":\"(hidden)\""), std::string::npos) << line;
            EXPECT_NE(line.find("fb-42"), std::string::npos) << "the rest of the request is logged: " << line;
        }
    }
    // One save and one load; the count also keeps the checks in the loop from passing because no
    // line matched.
    EXPECT_EQ(requests, 2);
}
