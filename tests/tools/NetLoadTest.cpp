/*
 * Drives the NetLoad tool against a local game server and checks what it counts and what the
 * server received. harness() must come before run(): it builds the headless game pointed at one
 * server address, and run() then steps that game in real time until the load task ends. Shared
 * game state is reset on both sides of each fixture test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/testing/Harness.h"
#include "foundation/config/AppConfig.h"
#include "online/GameNetwork.h"
#include "tests/support/GameTestReset.h"
#include "tests/support/LoopbackNet.h"
#include "tools/NetLoad.h"
#include "tools/gameserver/GameServerFixture.h"

namespace {

using Quorrel::NetLoad;
using Quorrel::GameServer::GameServerFixture;

class NetLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        Vastrel::AppConfig::debugMode = true;
    }
    void TearDown() override {
        // The harness goes first, so the game is gone before the shared state is reset.
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    void harness(const std::string& url, const std::string& caFile = "") {
        h.reset();
        Quorrel::GameNetwork::ResetForTest();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{
            .settings = {{"ServerUrl.Test", url}, {"net.caFile", caFile}, {"net.timeoutCapSeconds", "1"}},
            .scene = ""});
        h->platform().wallClockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
    }
    NetLoad::Counts run(int players, int pairs, double seconds = 60) {
        auto task = NetLoad::Run(players, pairs, seconds);
        // The ten extra seconds let the tool's own time bound end the task first. A task still
        // open after that gives empty counts, since it has no result to read.
        EXPECT_TRUE(testnet::stepRealtime(
            *h, [&] { return task.done(); }, seconds + 10));
        return task.done() ? task.result() : NetLoad::Counts{};
    }
    std::unique_ptr<engine::testing::Harness> h;
};

TEST_F(NetLoadTest, PlayersJoinBothRacesThenPostAndReadInTurn) {
    GameServerFixture server({.epochAgoMinutes = 1});
    harness(server.baseUrl(), server.caFile().string());
    const NetLoad::Counts c = run(3, 4);
    // Three players times two races is 6 joins; four rounds that post and read in both races make
    // 8 and 8. Round four wraps to the first of the three players.
    EXPECT_EQ(NetLoad::Text(c), "joins:6 posts:8 reads:8 windows:1 failures:0");
    const auto joins = server.requestsTo("RedUzavActivity/joinRoom");
    ASSERT_EQ(joins.size(), 3u);
    EXPECT_NE(joins[0].plain.find("\"player10\""), std::string::npos);
    EXPECT_EQ(server.requestsTo("VadEridActivity/joinRoom").size(), 3u);
    const auto posts = server.requestsTo("VadEridActivity/updateRoomScore");
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_NE(posts[3].plain.find("\"player10\""), std::string::npos)
        << "the fourth round is the first player's";
    EXPECT_EQ(server.requestsTo("DozodaZudoActivity/getCurActivityInfo").size(), 1u);
}

TEST_F(NetLoadTest, AnyOtherServerIsRefusedAndTheTimeBoundHolds) {
    harness("https://game.example.com");
    const NetLoad::Counts refused = run(3, 4);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.joins + refused.failures, 0);

    testnet::SilentPort silent;
    harness("https://127.0.0.1:" + std::to_string(silent.port));
    // The half-second bound is shorter than the one-second timeout cap set in harness(), so it is
    // the tool's bound that has to end the run.
    const NetLoad::Counts stalled = run(31, 200, 0.5);
    EXPECT_TRUE(stalled.timedOut);
}

TEST(NetLoadPlayers, TheFixedNumbersComeFirst) {
    // 33 is two more than the 31 fixed numbers, so the numbering from 2001 shows at index 31.
    const auto players = NetLoad::Players(33);
    ASSERT_EQ(players.size(), 33u);
    EXPECT_EQ(players[0], "player10");
    EXPECT_EQ(players[10], "player101");
    EXPECT_EQ(players[30], "player1003");
    EXPECT_EQ(players[31], "player2001");
}

}  // namespace
