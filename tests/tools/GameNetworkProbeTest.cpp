/*
 * Runs the catalogue's server probes against a local game server and checks which requests went
 * out, for which player, in what number, and what was logged. A test first chooses its server:
 * `harness` points the game at a URL, and `inProcess` goes on to replace the transport with a fake
 * one that the fixture's rules answer. After that, `run` steps frames until the probe ends,
 * returns its error text and leaves its info lines in `lines`. One of the two setups has to come
 * before `run`, which steps the harness they create.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "online/GameNetwork.h"
#include "tests/support/GameTestReset.h"
#include "tests/support/LoopbackNet.h"
#include "tools/gameserver/GameServerFixture.h"
#include "tools/probes/ProbeCatalog.h"

namespace {

using Quorrel::ProbeCatalog;
using Quorrel::ProbeRun;
using Quorrel::GameServer::GameServerFixture;

/// The server probes against the local game server: real HTTPS on loopback, frames stepped with
/// a short sleep so the transport moves on.
class GameNetworkProbeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Vastrel::AppConfig::debugMode = true;
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    void harness(const std::string& url, const std::string& caFile = "") {
        // The old harness is destroyed before the new one is built. Assigning alone would build
        // the new one while the old one still lived.
        h.reset();
        Quorrel::GameNetwork::ResetForTest();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{
            .settings = {{"ServerUrl.Test", url}, {"net.caFile", caFile}, {"net.timeoutCapSeconds", "1"}},
            .scene = ""});
        // Gives the harness the machine's real time, so that the game and a server running on this
        // machine start from the same clock.
        h->platform().wallClockMs = testnet::realNowMs();
    }
    /// What ended the run ("" when it ran to its end); the info lines go to `lines`.
    std::string run(const ProbeCatalog::Entry& entry, const std::vector<std::string>& args = {}) {
        // Cleared on each call, so `lines` holds the output of the latest run only.
        lines.clear();
        return ProbeRun::Run(
            entry, args,
            [&] {
                h->step();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            },
            [&](const engine::LogEntry& line) {
                // The probe's own lines; the transport logs every send as well.
                if (line.message.starts_with("info:") || line.message.starts_with("playerScores:"))
                    lines.push_back(line.message);
            });
    }
    static bool names(const Quorrel::GameServer::RecordedRequest& request, const std::string& player) {
        // The name is matched together with its quotes, so "player10" isn't found inside
        // "player1003".
        return request.plain.find("\"" + player + "\"") != std::string::npos;
    }
    /// The game's traffic served by the fixture's rules in-process: the long runs need no sockets.
    void inProcess(const GameServerFixture& server) {
        // Nothing listens at this address. It has to be a loopback one all the same, because the
        // probes refuse others before they send.
        const std::string url = "https://127.0.0.1:7999";
        harness(url);
        fake = std::make_shared<engine::FakeHttp>();
        server.serveThrough(*fake, url);
        // The fake goes in after `harness` has done its setup, and the network is then reset a
        // second time so that it starts over with the fake in place.
        Vastrel::Util::SetHttpTransport(fake);
        Quorrel::GameNetwork::ResetForTest();
    }
    /// The plain requests sent to `route`, oldest first.
    std::vector<std::string> sent(const GameServerFixture& server, const std::string& route) const {
        // The route is matched as the end of the URL, and each body is opened with the server's
        // envelope, since what travels isn't the plain text the tests search.
        std::vector<std::string> plain;
        for (const auto& request : fake->requests())
            if (request.url.ends_with("/" + route)) plain.push_back(server.envelope().openText(request.body));
        return plain;
    }
    static bool names(const std::string& plain, const std::string& player) {
        return plain.find("\"" + player + "\"") != std::string::npos;
    }
    // Null until `inProcess` runs, so `sent` may be used only after it.
    std::shared_ptr<engine::FakeHttp> fake;
    std::unique_ptr<engine::testing::Harness> h;
    std::vector<std::string> lines;
};

TEST_F(GameNetworkProbeTest, TheLoadRunJoinsThirtyOnePlayersThenPostsAndReadsFiveHundredTimes) {
    GameServerFixture server({.epochAgoMinutes = 1});
    inProcess(server);
    EXPECT_EQ(run(ProbeCatalog::Find("GameNetworkTest.TestBase")), "");
    const auto joins = sent(server, "RedUzavActivity/joinRoom");
    ASSERT_EQ(joins.size(), 31u);
    EXPECT_TRUE(names(joins[0], "player10"));
    EXPECT_NE(joins[0].find("\"level\":10"), std::string::npos) << joins[0];
    EXPECT_TRUE(names(joins[30], "player1003"));
    const auto posts = sent(server, "RedUzavActivity/updateRoomScore");
    ASSERT_EQ(posts.size(), 500u);
    EXPECT_TRUE(names(posts[0], "player10"));
    EXPECT_TRUE(names(posts[31], "player10")) << "the 32nd post is the first player's again";
    EXPECT_EQ(sent(server, "RedUzavActivity/getRoomScore").size(), 500u);
    // 31 joins, 500 posts and 500 reads make 1031.
    EXPECT_EQ(fake->requests().size(), 1031u) << "nothing but the probe's calls";
    ASSERT_EQ(lines.size(), 1031u);
    EXPECT_EQ(lines[0].rfind("info:", 0), 0u);
    EXPECT_EQ(lines[31].rfind("playerScores:", 0), 0u);
}

TEST_F(GameNetworkProbeTest, TheConcurrencyRunReadsNinetySixRoomsEndingWithP1003) {
    GameServerFixture server({.epochAgoMinutes = 1});
    inProcess(server);
    EXPECT_EQ(run(ProbeCatalog::Find("GameNetworkTest.testConcurrency")), "");
    const auto reads = sent(server, "RedUzavActivity/getRoomScore");
    ASSERT_EQ(reads.size(), 96u);
    // Here too the quotes count: without them "p1" would also be found in a request for "p1003".
    EXPECT_TRUE(names(reads.front(), "p1"));
    EXPECT_TRUE(names(reads.back(), "p1003"));
}

TEST_F(GameNetworkProbeTest, EntriesWithArgumentsSendThemAsThePlayersOfTheirRace) {
    GameServerFixture server({.epochAgoMinutes = 1});
    // This test goes over real HTTPS, so the transport is given the fixture's certificate file
    // along with its address.
    harness(server.baseUrl(), server.caFile().string());
    // This entry takes just a number and makes "player7" of it, while TestJoinRoom below takes the
    // full player id and a second argument.
    EXPECT_EQ(run(ProbeCatalog::Find("GameNetworkTest.TestJoinVadErid"), {"7"}), "");
    const auto joins = server.requestsTo("VadEridActivity/joinRoom");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_TRUE(names(joins[0], "player7"));
    EXPECT_NE(joins[0].plain.find("\"target\":15"), std::string::npos) << joins[0].plain;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("info:", 0), 0u);
    EXPECT_EQ(run(ProbeCatalog::Find("GameNetworkTest.TestJoinRoom"), {"player55", "55"}), "");
    EXPECT_TRUE(names(server.requestsTo("RedUzavActivity/joinRoom").at(0), "player55"));
}

TEST_F(GameNetworkProbeTest, AServerThatIsDownEndsTheRunAtItsFirstCall) {
    std::string url;
    {
        // The server lives only to the end of this block. Its address outlives it, and then
        // nothing answers there.
        GameServerFixture gone;
        url = gone.baseUrl();
    }
    harness(url);
    const std::string error = run(ProbeCatalog::Find("GameNetworkTest.TestBase"));
    // Only the word "Error" is looked for, so the test doesn't depend on how the connection fails.
    EXPECT_NE(error.find("Error"), std::string::npos) << error;
    EXPECT_TRUE(lines.empty()) << "no answer was logged";
}

TEST_F(GameNetworkProbeTest, AnyOtherServerIsRefusedBeforeAnythingIsSent) {
    harness("https://game.example.com");
    // The address alone brings the refusal, so this test needs no server and no network.
    EXPECT_EQ(run(ProbeCatalog::Find("GameNetworkTest.TestBase")),
              "refused: the game server is no loopback one");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
