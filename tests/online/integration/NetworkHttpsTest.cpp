/*
 * Checks how Network behaves over real HTTPS: the bytes it sends, the errors it reports,
 * overlapping requests, trust in the server's certificate and what reaches the log. Tests build a
 * client with network(), which also sets the global debug flag, then send a request and step the
 * harness until the task is done. They judge the outcome from the task, the server's record of
 * requests and the log kept in memory. Settings and that log are shared state, so loops that count
 * or search log lines clear it at the start of each round.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "HttpsRun.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/CipherError.h"
#include "foundation/data/SecurityUtil.h"
#include "online/Network.h"
#include "tools/gameserver/GameServerFixture.h"

using engine::Log;
using engine::Settings;
using engine::testing::Harness;
using Quorrel::GameServer::GameServerFixture;
using Quorrel::GameServer::RequestScript;
using Vastrel::AppConfig;
using Vastrel::Network;
using Vastrel::Data::Json;

namespace {

// SetUp makes the server's certificate acceptable by default; a test about distrust has to take
// that setting away itself.
class NetworkOverHttps : public ::testing::Test {
  protected:
    void SetUp() override { trust(); }
    // network() changes the global flag on each call, so it is put back here whatever the test
    // did.
    void TearDown() override { AppConfig::debugMode = buildDebug; }

    void trust() { Settings::set(engine::HttpClient::caFileSetting, server.caFile().string()); }
    // An empty url stands for the fixture's own server. The debug choice goes both to the global
    // flag and to the client, so the two agree when the request is sent.
    Network network(bool debug, std::string url = "") {
        AppConfig::debugMode = debug;
        return Network(Settings::getString("keys.network"), url.empty() ? server.baseUrl() : url, debug);
    }
    /// Sends one request and waits for it; the task is done when this returns.
    engine::Task<std::string> sent(Network& n, const std::string& route, Json request, int timeout = 8) {
        auto task = n.Send(route, std::move(request), timeout);
        // The wait ends after ten real seconds whatever timeout was passed to Send. EXPECT is used
        // because ASSERT cannot return from a function that returns a value.
        EXPECT_TRUE(finishHttps(h, task)) << route << " hung";
        return task;
    }

    const bool buildDebug = AppConfig::debugMode;
    Harness h{{.scene = ""}};
    GameServerFixture server;
};

}  // namespace

TEST_F(NetworkOverHttps, WireFormIsTheEnvelopeOfTheCompactRequest) {
    auto n = network(true);
    // The keys are added in reverse alphabetical order on purpose: the expected text keeps "zeta"
    // first, so a client that sorted its members would be caught.
    Json request = Json::object();
    request["zeta"] = "z";
    request["alpha"] = 2;
    auto task = sent(n, "Activity/getCurActivityInfo", request);
    ASSERT_FALSE(task.failed()) << failureOf(task);
    auto empty = sent(n, "Activity/getBothActivitiesInfo", Json::object());
    ASSERT_FALSE(empty.failed()) << failureOf(empty);
    EXPECT_TRUE(Json::parse(empty.result()).contains("result"));

    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/Activity/getCurActivityInfo");
    EXPECT_EQ(seen[0].plain, R"({"zeta":"z","alpha":2})");
    // Encrypting the same text with the same key must give the same cipher text, or the exact
    // comparison of the body below could not hold.
    const std::string cipher = Vastrel::Data::SecurityUtil::Encrypt(R"({"zeta":"z","alpha":2})",
                                                                    Settings::getString("keys.network"));
    EXPECT_EQ(seen[0].body, R"({"content":")" + cipher + R"("})");
    std::string contentType;
    for (const auto& [name, value] : seen[0].headers)
        if (name == "Content-Type") contentType = value;
    EXPECT_EQ(contentType, "application/json;charset=utf-8");
    EXPECT_EQ(seen[1].plain, "{}");
}

TEST_F(NetworkOverHttps, FailuresLogTheClientsTextAndFailNamed) {
    // Lives outside the table because a row's lambda reads its port, and the port has to stay open
    // while that request waits.
    SilentPort silent;
    struct Case {
        const char* name;
        std::function<std::string()> arrange;  // the base address to send to
        const char* logged;
    };
    // Each row sets up one kind of failure and returns the address to use. All of them must fail
    // with the same exception text, and only the log tells the causes apart.
    const Case cases[] = {
        {"404 with a body",
         [&] {
             // The body is properly sealed, so it could be decrypted if it were read; the status
             // alone has to make the request fail.
             server.script("Save", {.status = 404, .rawBody = server.envelope().seal(R"({"result":1})")});
             return server.baseUrl();
         },
         "PostJson Error: HTTP status 404"},
        {"no such route", [&] { return server.baseUrl(); }, "PostJson Error: HTTP status 404"},
        {"refused port", [] { return std::string("https://127.0.0.1:1"); },
         "PostJson Error: Couldn't connect"},
        {"silent port past the cap",
         [&] {
             // The cap cuts down the timeout of 30 given to Send below, so this row ends well
             // inside the five-second limit.
             Settings::set(Network::timeoutCapSetting, 1);
             return "https://127.0.0.1:" + std::to_string(silent.port);
         },
         "PostJson Error: Timeout was reached"},
        {"oversize reply",
         [&] {
             // The limit is 65536 bytes and the reply has 131072, twice as many.
             Settings::set(engine::HttpClient::maxBodySetting, 1 << 16);
             server.script("Save", {.rawBody = std::string(1 << 17, 'A')});
             return server.baseUrl();
         },
         "PostJson Error: the reply is larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        // The error must be counted exactly once per row, so lines from earlier rows have to go
        // first.
        Log::clearMemory();
        server.clearScripts();
        const std::string base = c.arrange();
        // Built after arrange(), which supplies the address and may change settings that the
        // request depends on.
        auto n = network(true, base);
        const auto began = std::chrono::steady_clock::now();
        auto task = sent(n, std::string(c.name) == "no such route" ? "No/such" : "Save", Json::object(), 30);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        EXPECT_EQ(failureOf(task), "Network PostJson Error") << c.name;
        EXPECT_EQ(Log::count(c.logged, engine::LogLevel::Error), 1u) << c.name << "\n" << allLogLines();
        EXPECT_EQ(Log::count("cryptedRes"), 0u) << c.name << ": the body is not read";
        EXPECT_LT(took, 5.0) << c.name;
    }
    // Still usable after all of them.
    Settings::remove(Network::timeoutCapSetting);
    server.clearScripts();
    auto n = network(true);
    auto fine = sent(n, "Activity/getCurActivityInfo", Json::object());
    EXPECT_FALSE(fine.failed()) << failureOf(fine);
}

TEST_F(NetworkOverHttps, PlainReplyFailsInDecryptionAfterTheCipherLine) {
    // rawBody skips the envelope, so the reply arrives unencrypted. With status 200 the HTTP step
    // succeeds and the failure can only come from decryption.
    server.script("Save", {.status = 200, .rawBody = R"({"result":1})"});
    auto n = network(true);
    auto task = sent(n, "Save", Json::object());
    ASSERT_TRUE(task.failed());
    EXPECT_THROW(task.result(), Vastrel::Data::CipherError);
    // The received text is logged as it came, before decryption is tried, so the log still shows
    // what the server sent.
    EXPECT_EQ(
        Log::count("<color=blue>Network response cryptedRes " + server.baseUrl() + "/Save {\"result\":1}"),
        1u)
        << allLogLines();
    EXPECT_EQ(Log::count("PostJson Error"), 0u);
}

TEST_F(NetworkOverHttps, TwoRequestsMayEndInEitherOrderEachWithItsOwnReply) {
    // The delay makes the first request finish last, which shows whether replies are matched to
    // their requests or merely to the order of sending.
    server.script("Save", {.delaySeconds = 0.6, .plainJson = Json{{"result", "slow"}}});
    server.script("Sync/load", {.plainJson = Json{{"result", "quick"}}});
    auto n = network(false);
    auto slow = n.Send("Save", Json::object(), 8);
    auto quick = n.Send("Sync/load", Json::object(), 8);
    ASSERT_TRUE(stepRealtime(h, [&] { return quick.done(); }));
    EXPECT_FALSE(slow.done()) << "the second request ended first";
    ASSERT_TRUE(finishHttps(h, slow));
    // The result is the whole decrypted reply, with the "result" member still around the value.
    EXPECT_EQ(quick.result(), R"({"result":"quick"})");
    EXPECT_EQ(slow.result(), R"({"result":"slow"})");
}

TEST_F(NetworkOverHttps, SelfSignedServerFailsInBothBuildsUntilItsCaIsTrusted) {
    // The untrusted round comes first and the trusted one second, so the CA file also has to take
    // effect after earlier connections have failed.
    for (const bool trusted : {false, true}) {
        if (trusted) {
            trust();
        } else {
            // Undoes the trust given by SetUp.
            Settings::remove(engine::HttpClient::caFileSetting);
        }
        // Debug mode must not relax the certificate check: both modes have to fail without the CA
        // file.
        for (const bool debug : {true, false}) {
            Log::clearMemory();
            auto n = network(debug);
            auto task = sent(n, "Activity/getCurActivityInfo", Json::object());
            EXPECT_EQ(task.failed(), !trusted) << "debug " << debug << ": " << failureOf(task);
            if (!trusted) {
                EXPECT_EQ(failureOf(task), "Network PostJson Error");
                EXPECT_EQ(Log::count("PostJson Error: SSL peer certificate", engine::LogLevel::Error), 1u)
                    << allLogLines();
            }
        }
    }
}

TEST_F(NetworkOverHttps, ReleaseLogsNoPlainTextAndNoBuildLogsTheKey) {
    server.script("Sync/save", {.plainJson = Json{{"result", "reply-secret@example.org"}}});
    for (const bool debug : {true, false}) {
        // Without this, the plain text logged in the debug round would still be in memory and
        // would fail the release round.
        Log::clearMemory();
        auto n = network(debug);
        auto task = sent(n, "Sync/save", Json{{"displayName", "Ann Example"}});
        ASSERT_FALSE(task.failed()) << failureOf(task);
        const std::string all = allLogLines();
        // The key must be missing from the log in both modes, unlike the texts below.
        EXPECT_EQ(all.find(Settings::getString("keys.network")), std::string::npos) << all;
        // Comparing with debug checks both directions in one line: the name must appear in the
        // debug round and must be absent in the release round.
        EXPECT_EQ(all.find("Ann Example") != std::string::npos, debug) << all;
        EXPECT_EQ(all.find("reply-secret@example.org") != std::string::npos, debug) << all;
        EXPECT_NE(all.find(server.baseUrl() + "/Sync/save"), std::string::npos) << all;
    }
}
