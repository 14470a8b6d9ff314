#include <gtest/gtest.h>

#include "ServerStandIn.h"
#include "engine/core/Log.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/CipherError.h"
#include "online/Network.h"

using engine::Log;
using engine::testing::Harness;
using Vastrel::AppConfig;
using Vastrel::Network;
using Vastrel::Data::Json;

namespace {

class NetworkTransport : public ::testing::Test {
  protected:
    void TearDown() override { AppConfig::debugMode = buildDebug; }
    // Sets the global switch and the constructor's flag to the same value, so code that reads
    // either one sees the same kind of build.
    Network network(bool debug) {
        AppConfig::debugMode = debug;
        return Network(ServerStandIn::key(), ServerStandIn::base, debug);
    }

    const bool buildDebug = AppConfig::debugMode;
    Harness h{{.scene = ""}};
    ServerStandIn server;
};

}  // namespace

TEST_F(NetworkTransport, EnvelopeCarriesTheCompactRequestInItsOrder) {
    server.answer("Activity/updateScore", R"({"result":1})");
    server.answer("Save", R"({"result":2})");
    auto n = network(true);
    Json request = Json::object();
    // Added before "alpha" on purpose: a JSON type that sorts its members would send them the
    // other way round and fail the body check.
    request["zeta"] = "z";
    request["alpha"] = 1;
    auto first = n.Send("Activity/updateScore", request, 30);
    auto empty = n.Send("Save", Json::object(), 8);
    // Both requests are started before either is awaited, so this also covers two sends in flight
    // on one Network.
    ASSERT_TRUE(finish(h, first) && finish(h, empty));
    EXPECT_EQ(first.result(), R"({"result":1})");
    EXPECT_EQ(empty.result(), R"({"result":2})");

    const auto& sent = server.http->requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, "https://127.0.0.1:17945/Activity/updateScore");
    EXPECT_EQ(sent[0].headers, (engine::HttpHeaders{{"Content-Type", "application/json;charset=utf-8"}}));
    // The body is an object with the cipher text as its one member. Comparing for equality works
    // because encrypting the same text again gives the same cipher text.
    EXPECT_EQ(sent[0].body,
              R"({"content":")" + ServerStandIn::encrypt(R"({"zeta":"z","alpha":1})") + R"("})");
    EXPECT_DOUBLE_EQ(sent[0].timeoutSeconds, 30);
    // An empty request is still encrypted and sent as "{}", not as an empty body.
    EXPECT_EQ(ServerStandIn::plainOf(sent[1]), "{}");
    EXPECT_EQ(sent[1].url, "https://127.0.0.1:17945/Save");
}

TEST_F(NetworkTransport, CertHandlerRidesOnDebugRequestsOnly) {
    server.answer("Save", R"({"result":null})");
    for (const bool debug : {true, false}) {
        auto n = network(debug);
        auto task = n.Send("Save", Json::object(), 8);
        ASSERT_TRUE(finish(h, task));
        // The check is a callable, and the cast tells whether one is attached to the request.
        EXPECT_EQ(static_cast<bool>(server.http->requests().back().certificateCheck), debug) << debug;
    }
}

TEST_F(NetworkTransport, TimeoutCapShortensEveryRequest) {
    // The cap acts as an upper limit and not as a replacement: 30 becomes 1.5, while 1 is already
    // below it and stays 1.
    engine::Settings::set(Network::timeoutCapSetting, 1.5);
    server.answer("Save", "{}");
    auto n = network(false);
    auto longOne = n.Send("Save", Json::object(), 30);
    auto shortOne = n.Send("Save", Json::object(), 1);
    ASSERT_TRUE(finish(h, longOne) && finish(h, shortOne));
    EXPECT_DOUBLE_EQ(server.http->requests()[0].timeoutSeconds, 1.5);
    EXPECT_DOUBLE_EQ(server.http->requests()[1].timeoutSeconds, 1);
}

TEST_F(NetworkTransport, ErrorStatusFailsNamedWithoutReadingItsBody) {
    // The body would decrypt into a good answer, so the status alone must cause the failure.
    server.answerRaw("Save", 404, ServerStandIn::encrypt(R"({"result":1})"));
    auto n = network(true);
    auto task = n.Send("Save", Json::object(), 8);
    ASSERT_TRUE(finish(h, task));
    EXPECT_EQ(failureOf(task), "Network PostJson Error");
    EXPECT_EQ(Log::count("PostJson Error: HTTP status 404", engine::LogLevel::Error), 1u);
    // This line is logged on the way into decryption; its absence shows that the body was left
    // alone.
    EXPECT_EQ(Log::count("cryptedRes"), 0u);
    // Still usable afterwards.
    server.answer("Save", R"({"result":true})");
    auto again = n.Send("Save", Json::object(), 8);
    ASSERT_TRUE(finish(h, again));
    EXPECT_EQ(again.result(), R"({"result":true})");
}

TEST_F(NetworkTransport, PlainReplyFailsInDecryptionAfterTheCipherLine) {
    server.answerRaw("Save", 200, R"({"result":1})");
    auto n = network(true);
    auto task = n.Send("Save", Json::object(), 8);
    ASSERT_TRUE(finish(h, task));
    ASSERT_TRUE(task.failed());
    // The cipher error reaches the caller with its own type, unlike an error status, which becomes
    // the named network error.
    EXPECT_THROW(task.result(), Vastrel::Data::CipherError);
    EXPECT_EQ(Log::count("Network response cryptedRes https://127.0.0.1:17945/Save"), 1u);
    EXPECT_EQ(Log::count("PostJson Error"), 0u);
}

TEST_F(NetworkTransport, ReleaseLogsNoPlainTextAndNoBuildLogsTheKey) {
    server.answer("Sync/save", R"({"result":"mail@example.org"})");
    for (const bool debug : {true, false}) {
        // Without this the lines of the debug round would still be found in the release round.
        Log::clearMemory();
        auto n = network(debug);
        auto task =
            n.Send("Sync/save", Json{{"displayName", "Ann Example"}, {"socialToken", "token-4f2a9c"}}, 8);
        ASSERT_TRUE(finish(h, task));
        // Makes sure the token was really in the request; otherwise its absence from the log would
        // prove nothing.
        EXPECT_NE(ServerStandIn::plainOf(server.http->requests().back()).find("token-4f2a9c"),
                  std::string::npos)
            << "the server still gets the token";
        std::string all;
        for (const auto& line : Log::memory()) all += line.message + "\n";
        EXPECT_EQ(all.find(ServerStandIn::key()), std::string::npos) << all;
        EXPECT_EQ(all.find("token-4f2a9c"), std::string::npos) << all;
        // The expected outcome is the flag itself: request and reply text appear in a debug log
        // and stay out of a release log. The key and the token, checked above, must be missing
        // from both.
        EXPECT_EQ(all.find("Ann Example") != std::string::npos, debug) << all;
        EXPECT_EQ(all.find("mail@example.org") != std::string::npos, debug) << all;
        EXPECT_NE(all.find("https://127.0.0.1:17945/Sync/save"), std::string::npos) << all;
        // A release log still records the address and the status, so a request can be traced
        // without its content.
        if (!debug) {
            EXPECT_NE(all.find("status 200"), std::string::npos) << all;
        }
    }
}
