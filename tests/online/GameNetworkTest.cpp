/*
 * Checks GameNetwork calls against ServerStandIn, which answers in cipher and can decrypt what the
 * client sent. A call returns a task, finish steps the harness until it is done, and the test then
 * reads the result from the task and the request from the fake transport's list. A table covers
 * the routes that share one shape; separate tests cover saving, retrying, odd replies and the
 * choice of server. The client is a singleton that fixes its server address at first use, so the
 * debug switch has to be set before a test touches it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ServerStandIn.h"
#include "engine/core/Log.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "online/GameNetwork.h"

using engine::testing::Harness;
using Quorrel::GameNetwork;
using Vastrel::AppConfig;
using Vastrel::Data::Json;

namespace {

class GameNetworkClient : public ::testing::Test {
  protected:
    // The stand-in answers at the debug server's address, whatever the build.
    void SetUp() override { AppConfig::debugMode = true; }
    // The switch is a global, so the value of the build is put back for whatever test runs next.
    void TearDown() override { AppConfig::debugMode = buildDebug; }
    GameNetwork& client() { return GameNetwork::Instance(); }
    // Decrypts the newest request. At least one must have been sent, since back() on an empty list
    // is undefined.
    std::string lastPlain() { return ServerStandIn::plainOf(server.http->requests().back()); }

    const bool buildDebug = AppConfig::debugMode;
    Harness h{{.settings = {{"ServerUrl.Test", ServerStandIn::base}, {"store", "GP"}}, .scene = ""}};
    ServerStandIn server;
};

// One row per route: how it is called, its path, its plain request, its time-out, and what the
// answer of a typical reply prints as.
struct RouteCase {
    const char* route;
    // Yields printed text, so calls with different result types fit into one table.
    std::function<engine::Task<std::string>(GameNetwork&)> call;
    // Compared as text, so the order of members and the absence of spaces count too.
    const char* request;
    double timeout;
    // The value of "result" alone; the test adds the object around it.
    const char* reply;
    // Differs from the reply where the client drops unknown members or fills in defaults.
    const char* answer;
};

// Turns a typed answer into JSON text, or "none" when the optional is empty. The task is taken by
// value so that the coroutine owns it while suspended, and a failure of the inner task passes
// through the co_await and makes this one fail as well.
template <class T>
engine::Task<std::string> Printed(engine::Task<std::optional<T>> task) {
    auto answer = co_await task;
    co_return answer ? Vastrel::Data::JsonMapper::Dump(Vastrel::Data::JsonMapper::ToJson(*answer)) : "none";
}

// Both times exceed the 32-bit range, so a narrower field would not print back the same text.
const char* kWindow = R"({"times":3,"beginTime":1700000000000,"endTime":1700000600000})";
const char* kBoth =
    R"({"currentActivity":{"times":3,"beginTime":1,"endTime":2},"nextActivity":{"times":4,"beginTime":2,"endTime":3}})";

// Several rows differ between reply and answer on purpose. In Sync/load the unknown member "extra"
// disappears; in updateScore {"myRank":2} comes back with "groupId":0 in front; in
// getMoreActivitiesInfo the missing times become 0. The empty list of getRoomScore must print as
// "[]" and not as "none", because it is an answer without entries.
std::vector<RouteCase> routeCases() {
    return {
        {"Sync/load",
         [](GameNetwork& g) { return Printed(g.SyncLoad("fb1", Quorrel::SocialType::Facebook, "tk")); },
         R"({"socialId":"fb1","socialType":1,"socialToken":"tk"})", 8,
         R"({"socialId":"fb1","socialType":1,"data":"d","displayData":"v","extra":0})",
         R"({"socialId":"fb1","socialType":1,"data":"d","displayData":"v"})"},
        {"Activity/getCurActivityInfo", [](GameNetwork& g) { return Printed(g.GetCurRankInfo()); }, "{}", 8,
         kWindow, kWindow},
        {"Activity/getBothActivitiesInfo", [](GameNetwork& g) { return Printed(g.GetBothRankInfo()); }, "{}",
         8, kBoth, kBoth},
        {"Activity/updateScore", [](GameNetwork& g) { return Printed(g.UpdateScore("p1", 3, 120)); },
         R"({"playerId":"p1","times":3,"score":120})", 30, R"({"myRank":2})", R"({"groupId":0,"myRank":2})"},
        {"Activity/getGroupRankInfo", [](GameNetwork& g) { return Printed(g.GetGroupRankInfo("p1", 3)); },
         R"({"playerId":"p1","times":3})", 30, R"([{"playerId":"p2","score":5,"updateTimestamp":9}])",
         R"([{"playerId":"p2","score":5,"updateTimestamp":9}])"},
        {"RedUzavActivity/getCurActivityInfo", [](GameNetwork& g) { return Printed(g.GetRedUzavInfo("p1")); },
         R"({"playerId":"p1"})", 30, kWindow, kWindow},
        {"RedUzavActivity/getMoreActivitiesInfo",
         [](GameNetwork& g) { return Printed(g.GetMoreRedUzavInfo("p1")); }, R"({"playerId":"p1"})", 30,
         R"([{"times":1}])", R"([{"times":1,"beginTime":0,"endTime":0}])"},
        {"RedUzavActivity/joinRoom", [](GameNetwork& g) { return Printed(g.JoinRoom("p1", 41)); },
         R"({"playerId":"p1","level":41})", 8, R"({"joined":true,"endTime":5})",
         R"({"times":0,"beginTime":0,"endTime":5,"joined":true})"},
        {"RedUzavActivity/updateRoomScore",
         [](GameNetwork& g) { return Printed(g.UpdateRoomScore("p1", 7)); }, R"({"playerId":"p1","score":7})",
         8, R"([{"playerId":"p1","score":7,"time":2}])", R"([{"playerId":"p1","score":7,"time":2}])"},
        {"RedUzavActivity/getRoomScore", [](GameNetwork& g) { return Printed(g.GetRoomScore("p1")); },
         R"({"playerId":"p1"})", 8, "[]", "[]"},
        {"VadEridActivity/getCurActivityInfo", [](GameNetwork& g) { return Printed(g.GetVadEridInfo()); },
         "{}", 30, kWindow, kWindow},
        {"VadEridActivity/getBothActivitiesInfo",
         [](GameNetwork& g) { return Printed(g.GetBothVadEridInfo()); }, "{}", 30, kBoth, kBoth},
        {"VadEridActivity/joinRoom", [](GameNetwork& g) { return Printed(g.JoinVadErid("p1", 41, 30)); },
         R"({"playerId":"p1","level":41,"target":30})", 8, kWindow, kWindow},
        {"VadEridActivity/updateRoomScore",
         [](GameNetwork& g) { return Printed(g.UpdateVadEridScore("p1", 9)); },
         R"({"playerId":"p1","score":9})", 8,
         R"({"playerScores":[{"playerId":"p1","score":9,"time":1}],"rank":1})",
         R"({"playerScores":[{"playerId":"p1","score":9,"time":1}],"rank":1})"},
        {"VadEridActivity/getRoomScore", [](GameNetwork& g) { return Printed(g.GetVadEridScore("p1")); },
         R"({"playerId":"p1"})", 8, R"({"rank":4})", R"({"playerScores":[],"rank":4})"},
        {"DozodaZudoActivity/getCurActivityInfo",
         [](GameNetwork& g) { return Printed(g.GetDozodaZudoInfo()); }, "{}", 8, kWindow, kWindow},
        {"DozodaZudoActivity/getBothActivitiesInfo",
         [](GameNetwork& g) { return Printed(g.GetBothDozodaZudoInfo()); }, "{}", 8, kBoth, kBoth},
    };
}

}  // namespace

TEST_F(GameNetworkClient, EveryRouteSendsItsMembersInOrderAndReadsItsAnswer) {
    for (const auto& c : routeCases()) {
        // Wraps the row's value, so the reply [] travels as {"result":[]}.
        server.answer(c.route, std::string(R"({"result":)") + c.reply + "}");
        auto task = c.call(client());
        ASSERT_TRUE(finish(h, task)) << c.route;
        // Asserted before the result is read, because result() on a failed task throws the stored
        // error.
        ASSERT_FALSE(task.failed()) << c.route << ": " << failureOf(task);
        EXPECT_EQ(task.result(), c.answer) << c.route;
        // The request just sent is the last in the list, which keeps growing from row to row.
        const auto& sent = server.http->requests().back();
        EXPECT_EQ(sent.url, std::string(ServerStandIn::base) + "/" + c.route);
        EXPECT_EQ(ServerStandIn::plainOf(sent), c.request) << c.route;
        EXPECT_DOUBLE_EQ(sent.timeoutSeconds, c.timeout) << c.route;
    }
}

// Separates three outcomes for a route that returns a list: an answer, no answer, and a failed
// task. A null or absent "result" counts as no answer, while an empty list is a real one. Text or
// an object in place of the list fails, as does a reply that is no object or no JSON at all.
TEST_F(GameNetworkClient, MissingOrNullResultIsNoAnswerAndWrongShapeFails) {
    struct Case {
        const char* reply;
        const char* expected;  // the printed answer, or "fails"
    };
    const Case cases[] = {
        {R"({"result":null})", "none"},
        {R"({"other":1})", "none"},
        {R"({"result":[]})", "[]"},
        {R"({"result":"text"})", "fails"},
        {R"({"result":{"times":1}})", "fails"},
        {R"([1,2])", "fails"},
        {R"(not json)", "fails"},
    };
    for (const auto& c : cases) {
        server.answer("RedUzavActivity/getMoreActivitiesInfo", c.reply);
        auto task = Printed(client().GetMoreRedUzavInfo("p1"));
        ASSERT_TRUE(finish(h, task)) << c.reply;
        // The result is read only when the task did not fail, since reading it otherwise would
        // throw.
        EXPECT_EQ(task.failed() ? "fails" : task.result(), c.expected) << c.reply;
    }
}

// Saving has no "no answer" outcome: a null or missing result fails here, although the routes with
// optional answers accept both. The number 1 is not taken for true either.
TEST_F(GameNetworkClient, SyncSaveReadsABoolAndFailsWithoutOne) {
    Quorrel::SyncSocialAllData copy{
        .socialId = "a1", .socialType = Quorrel::SocialType::Apple, .data = "{}", .displayData = "x"};
    const std::pair<const char*, const char*> cases[] = {
        {R"({"result":true})", "true"},  {R"({"result":false})", "false"},
        {R"({"result":null})", "fails"}, {R"({})", "fails"},
        {R"({"result":1})", "fails"},
    };
    for (const auto& [reply, expected] : cases) {
        server.answer("Sync/save", reply);
        auto task = client().SyncSave(copy, "tk");
        ASSERT_TRUE(finish(h, task)) << reply;
        // One side is made a std::string so that the texts are compared and not two pointers.
        EXPECT_EQ(task.failed() ? "fails" : (task.result() ? "true" : "false"), std::string(expected))
            << reply;
    }
    // The token is not part of the copy and follows its members; Apple travels as the number 2.
    EXPECT_EQ(lastPlain(),
              R"({"socialId":"a1","socialType":2,"data":"{}","displayData":"x","socialToken":"tk"})");
    // One line per call, so five rows give five lines, including the three calls that fail.
    EXPECT_EQ(engine::Log::count("<color=green>AccountLogic-->SyncSave</color> 2"), 5u);
}

// With the last argument true, Save writes iapPlatform and version into the caller's own object
// before sending it, so the caller sees them afterwards. With false the object stays as it was.
TEST_F(GameNetworkClient, SaveAddsTheExtrasToTheCallersObject) {
    server.answer("Save", R"({"result":"ok"})");
    Json value = {{"abTestGroup", "A"}};
    auto task = client().Save("A_ABTestGroup", value, true);
    ASSERT_TRUE(finish(h, task));
    // Save does not unwrap "result", unlike the routes in the table.
    EXPECT_EQ(task.result(), R"({"result":"ok"})") << "the reply text itself";
    EXPECT_EQ(value.dump(), R"({"abTestGroup":"A","iapPlatform":"GP","version":9})");
    // The player id comes from the player data and not from an argument, so the expected request
    // has to be built around it.
    const std::string id = Quorrel::DataMng::Instance().PlayerData.Id();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(lastPlain(),
              R"({"playerId":")" + id +
                  R"(","key":"A_ABTestGroup","value":{"abTestGroup":"A","iapPlatform":"GP","version":9}})");

    Json plain = {{"abTestGroup", "B"}};
    auto without = client().Save("A_ABTestGroup", plain, false);
    ASSERT_TRUE(finish(h, without));
    EXPECT_EQ(plain.dump(), R"({"abTestGroup":"B"})");
}

// Save reports trouble as an empty string and not as a failed task, so a caller can't tell the
// causes apart. The rows are a refused connection, an error status, and status 200 with a body
// that does not decrypt.
TEST_F(GameNetworkClient, SaveResolvesEmptyOnEveryFailure) {
    for (const long status : {0L, 500L, 200L}) {
        // Zero is this test's own mark for a request that gets no HTTP reply.
        if (status == 0) {
            server.http->route(
                "POST", std::string(ServerStandIn::base) + "/Save", [](const engine::HttpRequest&) {
                    return engine::HttpResponse::failure(engine::HttpError::Connect, "refused");
                });
        } else {
            server.answerRaw("Save", status, "not cipher");
        }
        Json value = Json::object();
        auto task = client().Save("k", value, false);
        ASSERT_TRUE(finish(h, task));
        ASSERT_FALSE(task.failed()) << status;
        EXPECT_EQ(task.result(), "") << status;
    }
}

TEST_F(GameNetworkClient, UpdateScoreTriesTwiceThenFailsNamed) {
    // The route's handler captures this by reference and counts the attempts: the first gets
    // status 500, the second a valid reply.
    int calls = 0;
    server.http->route("POST", std::string(ServerStandIn::base) + "/Activity/updateScore",
                       [&calls](const engine::HttpRequest&) {
                           return ++calls == 1
                                      ? engine::HttpResponse::reply(500, "")
                                      : engine::HttpResponse::reply(
                                            200, ServerStandIn::encrypt(R"({"result":{"groupId":4}})"));
                       });
    auto second = client().UpdateScore("p1", 1, 10);
    ASSERT_TRUE(finish(h, second));
    ASSERT_FALSE(second.failed()) << failureOf(second);
    // The caller sees the second attempt's answer and nothing of the first failure.
    EXPECT_EQ(second.result()->groupId, 4);
    EXPECT_EQ(calls, 2);

    server.answerRaw("Activity/updateScore", 500, "");
    // Earlier requests stay in the list, so the attempts are counted as a difference. Two means
    // one retry and no more.
    const size_t before = server.http->requests().size();
    auto failing = client().UpdateScore("p1", 1, 10);
    ASSERT_TRUE(finish(h, failing));
    // After the last attempt the error carries this call's own name, not the transport's message.
    EXPECT_EQ(failureOf(failing), "UpdateScore Failed");
    EXPECT_EQ(server.http->requests().size() - before, 2u);
}

TEST_F(GameNetworkClient, ServerIsChosenOnceByTheDebugSwitch) {
    // The build's own addresses, which the harness keeps from tests that do not name them.
    std::ifstream file(std::string(QUORREL_RESOURCES_DIR) + "/Settings/build.json");
    const auto build = nlohmann::json::parse(file);
    engine::Settings::set("ServerUrl.Product", build["ServerUrl"]["Product"]);
    engine::Settings::set("ServerUrl.Test", build["ServerUrl"]["Test"]);
    for (const bool debug : {true, false}) {
        // Drops the client from the previous round. Without it the second round would still see
        // the first address.
        GameNetwork::ResetForTest();
        // Has to come after the reset and before client() is called, because that first use reads
        // the switch.
        AppConfig::debugMode = debug;
        const std::string expected =
            debug ? "https://127.0.0.1:7945" : "https://game.quorrel.example.org:7944";
        EXPECT_EQ(client().network.GetServerUrl(), expected);
        // Flipping the switch after the first use must not move a running client to the other
        // server.
        AppConfig::debugMode = !debug;
        EXPECT_EQ(client().network.GetServerUrl(), expected) << "fixed at the first use";
    }
}

TEST_F(GameNetworkClient, ExtraInfoNamesTheStoreAndVersion) {
    // These are the same two members that Save adds to the caller's object.
    EXPECT_EQ(client().GetJExtraInfo().dump(), R"({"iapPlatform":"GP","version":9})");
}
