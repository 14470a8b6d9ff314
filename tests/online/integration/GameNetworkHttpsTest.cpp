/*
 * Drives the GameNetwork singleton through real HTTPS requests to a game server running in the
 * test process. The fixture turns debug mode on and gives the harness the server's address and CA
 * file, so client calls end up at that server. A test starts a call, steps the harness until its
 * task is done, and only then reads the result and the server's record of decoded requests.
 * Replies can be scripted per route; without a script the server's own rules answer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HttpsRun.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "online/GameNetwork.h"
#include "tools/gameserver/GameServerFixture.h"

using engine::Settings;
using engine::testing::Harness;
using Quorrel::GameNetwork;
using Quorrel::GameServer::GameServerFixture;
using Vastrel::Data::Json;
using Vastrel::Data::JsonMapper;

namespace {

/// A harness whose debug server is the in-process game server, trusted through its CA.
struct ServedHarness {
    // The server has to be running already, because its address and CA path are read here. The
    // store value matters beyond the harness: Save later reports it as "iapPlatform":"GP".
    explicit ServedHarness(GameServerFixture& server)
        : h({.settings = {{"ServerUrl.Test", server.baseUrl()},
                          {"net.caFile", server.caFile().string()},
                          {"store", "GP"}},
             .scene = ""}) {}
    Harness h;
};

// Members are built before SetUp runs, in the order they are declared, and this fixture relies on
// both facts.
class GameNetworkOverHttps : public ::testing::Test {
  protected:
    void SetUp() override { Vastrel::AppConfig::debugMode = true; }
    void TearDown() override { Vastrel::AppConfig::debugMode = buildDebug; }
    GameNetwork& client() { return GameNetwork::Instance(); }
    // Call it only once a request has reached the server, as back() needs a non-empty list.
    std::string lastPlain() { return server.requests().back().plain; }

    // Read during construction, before SetUp overwrites the flag, so TearDown can put the build's
    // own value back for later tests.
    const bool buildDebug = Vastrel::AppConfig::debugMode;
    GameServerFixture server;
    // Must stay below the server: its initialiser reads the server's address, and it is destroyed
    // before the server goes away.
    ServedHarness served{server};
    Harness& h = served.h;
};

// Turns answers of different types into one string type so that a single table can hold all the
// calls. An empty optional becomes "none". A failure of the inner task passes through co_await and
// leaves the outer task failed, which the table records as "fails". The task is taken by value, so
// the coroutine keeps it alive while it waits.
template <class T>
engine::Task<std::string> Printed(engine::Task<std::optional<T>> task) {
    auto answer = co_await task;
    co_return answer ? JsonMapper::Dump(JsonMapper::ToJson(*answer)) : "none";
}

// Does the same for a plain bool, which has no empty state and so no "none".
engine::Task<std::string> PrintedVerdict(engine::Task<bool> saved) {
    co_return (co_await saved) ? "true" : "false";
}

}  // namespace

TEST_F(GameNetworkOverHttps, RoutesSendTheirMembersAndReadTheirAnswers) {
    // The members left out are still sent, as empty strings, and the Apple type goes out as the
    // number 2.
    const Quorrel::SyncSocialAllData appleCopy{.socialId = "s", .socialType = Quorrel::SocialType::Apple};
    const Json window = {{"times", 2}, {"beginTime", 10}, {"endTime", 20}};
    struct Case {
        const char* route;
        std::function<engine::Task<std::string>()> call;
        const char* request;
        std::optional<Json> result;  // scripted "result"; none: no member at all
        const char* answer;          // printed answer, or "fails"
    };
    // The rows separate three outcomes. A null or absent result gives an empty optional on the
    // room and activity routes, a result of the wrong type, such as the text for JoinVadErid,
    // fails the task, and a null verdict for Sync/save fails too instead of reading as false.
    const Case cases[] = {
        {"Activity/getCurActivityInfo", [&] { return Printed(client().GetCurRankInfo()); }, "{}", window,
         R"({"times":2,"beginTime":10,"endTime":20})"},
        {"Activity/getGroupRankInfo", [&] { return Printed(client().GetGroupRankInfo("p1", 2)); },
         R"({"playerId":"p1","times":2})", Json::array({{{"playerId", "b"}, {"score", 3}}}),
         R"([{"playerId":"b","score":3,"updateTimestamp":0}])"},
        {"RedUzavActivity/getMoreActivitiesInfo", [&] { return Printed(client().GetMoreRedUzavInfo("p1")); },
         R"({"playerId":"p1"})", Json::array(), "[]"},
        {"RedUzavActivity/getMoreActivitiesInfo", [&] { return Printed(client().GetMoreRedUzavInfo("p1")); },
         R"({"playerId":"p1"})", Json(nullptr), "none"},
        {"RedUzavActivity/joinRoom", [&] { return Printed(client().JoinRoom("p1", 41)); },
         R"({"playerId":"p1","level":41})", std::nullopt, "none"},
        {"VadEridActivity/joinRoom", [&] { return Printed(client().JoinVadErid("p1", 41, 30)); },
         R"({"playerId":"p1","level":41,"target":30})", Json("text"), "fails"},
        {"Sync/save", [&] { return PrintedVerdict(client().SyncSave(appleCopy, "tk")); },
         R"({"socialId":"s","socialType":2,"data":"","displayData":"","socialToken":"tk"})", Json(true),
         "true"},
        {"Sync/save", [&] { return PrintedVerdict(client().SyncSave(appleCopy, "tk")); },
         R"({"socialId":"s","socialType":2,"data":"","displayData":"","socialToken":"tk"})", Json(nullptr),
         "fails"},
    };
    for (const auto& c : cases) {
        // Some routes occur in two rows with different replies, so a script left from the row
        // before could answer this one.
        server.clearScripts();
        // Keeps "absent" and "null" apart: a row without a result sends {}, while Json(nullptr)
        // sends {"result":null}.
        server.script(c.route, {.plainJson = c.result ? Json{{"result", *c.result}} : Json::object()});
        auto task = c.call();
        ASSERT_TRUE(finishHttps(h, task)) << c.route;
        // failed() is asked first because result() throws on a failed task.
        EXPECT_EQ(task.failed() ? "fails" : task.result(), c.answer) << c.route << " " << failureOf(task);
        EXPECT_EQ(server.requests().back().path, std::string("/") + c.route);
        EXPECT_EQ(lastPlain(), c.request) << c.route;
    }
}

// Nothing is scripted here, so the windows come from the server's own rules: the next one starts
// at the moment the current one ends and carries the following number.
TEST_F(GameNetworkOverHttps, ServerRulesAnswerTheWindowRoutes) {
    auto both = client().GetBothRankInfo();
    ASSERT_TRUE(finishHttps(h, both));
    ASSERT_FALSE(both.failed()) << failureOf(both);
    ASSERT_TRUE(both.result());
    EXPECT_EQ(both.result()->nextActivity.times, both.result()->currentActivity.times + 1);
    EXPECT_EQ(both.result()->nextActivity.beginTime, both.result()->currentActivity.endTime);
}

TEST_F(GameNetworkOverHttps, SaveWithExtrasOnGooglePlay) {
    // Save adds its extra members to the caller's own object, so the value is compared after the
    // call as well as in the request that was sent.
    Json value = {{"abTestGroup", "A"}};
    auto task = client().Save("A_ABTestGroup", value, true);
    ASSERT_TRUE(finishHttps(h, task));
    EXPECT_NE(task.result(), "");
    EXPECT_EQ(value.dump(), R"({"abTestGroup":"A","iapPlatform":"GP","version":9})");
    const auto sent = Json::parse(lastPlain());
    EXPECT_EQ(sent["value"].dump(), R"({"abTestGroup":"A","iapPlatform":"GP","version":9})");
    EXPECT_EQ(sent["playerId"], Quorrel::DataMng::Instance().PlayerData.Id());
}

TEST_F(GameNetworkOverHttps, SaveToADeadPortResolvesEmpty) {
    // The address is changed before the reset, so that the client used next works with the dead
    // port and not the address from the fixture.
    Settings::set("ServerUrl.Test", "https://127.0.0.1:1");
    GameNetwork::ResetForTest();
    Json value = Json::object();
    auto task = client().Save("k", value, false);
    ASSERT_TRUE(finishHttps(h, task));
    ASSERT_FALSE(task.failed());
    // Save reports an unreachable server through an empty string and not through a failed task, so
    // callers have to look at the text.
    EXPECT_EQ(task.result(), "");
}

TEST_F(GameNetworkOverHttps, UpdateScoreSecondAttemptAndDoubleFailure) {
    // Only the first request gets the 500. The second falls through to the server's rules and
    // succeeds, so one call makes two requests.
    server.script("Activity/updateScore", {.nth = 1, .status = 500, .rawBody = "busy"});
    auto second = client().UpdateScore("p1", 1, 40);
    ASSERT_TRUE(finishHttps(h, second));
    ASSERT_FALSE(second.failed()) << failureOf(second);
    EXPECT_TRUE(second.result().has_value());
    EXPECT_EQ(server.requestsTo("Activity/updateScore").size(), 2u);

    // The request list is cleared along with the scripts; otherwise the two requests from above
    // would make the last count four.
    server.clearScripts();
    server.clearRequests();
    // Without nth the script answers both attempts, and the count of two shows that no third one
    // follows.
    server.script("Activity/updateScore", {.status = 500, .rawBody = "busy"});
    auto failing = client().UpdateScore("p1", 1, 40);
    ASSERT_TRUE(finishHttps(h, failing));
    EXPECT_EQ(failureOf(failing), "UpdateScore Failed");
    EXPECT_EQ(server.requestsTo("Activity/updateScore").size(), 2u);
}
