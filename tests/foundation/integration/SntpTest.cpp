#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/UdpSocket.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/NetworkTime.h"
#include "foundation/core/AsyncHelp.h"
#include "tests/foundation/TestEnvironment.h"

using engine::testing::Harness;
using Vastrel::NetworkTime;

namespace {

constexpr long long kUnix2026 = 1767225600;  // 2026-01-01 00:00:00 UTC
constexpr uint32_t kNtpEraOffset = 2208988800u;

// A time server's reply: mode 4, the transmit time stamp in bytes 40 to 47.
std::string serverReply(uint32_t secondsSince1900, uint32_t fraction) {
    std::string r(48, '\0');
    r[0] = 0x1C;
    for (int i = 0; i < 4; ++i) {
        r[size_t(40 + i)] = char((secondsSince1900 >> (24 - 8 * i)) & 0xFF);
        r[size_t(44 + i)] = char((fraction >> (24 - 8 * i)) & 0xFF);
    }
    return r;
}

// A time server on 127.0.0.1 that collects `expected` queries and then answers them, the
// latest first, with what `answer` gives for each arrival index (nothing: stays silent).
class LoopbackTimeServer {
  public:
    using Answer = std::function<std::optional<std::string>(size_t arrival)>;

    LoopbackTimeServer(size_t expected, Answer answer) {
        bound = socket.bind("127.0.0.1", 0);
        if (!bound) return;
        worker = std::thread([this, expected, answer = std::move(answer)] {
            std::vector<engine::UdpSocket::Datagram> got;
            while (got.size() < expected) {
                auto query = socket.receive(8.0);
                if (!query) return;
                std::lock_guard lock(mutex);
                got.push_back(*query);
                received.push_back(query->data);
            }
            for (size_t i = got.size(); i-- > 0;)
                if (auto reply = answer(i)) socket.sendTo(got[i].from, *reply);
        });
    }
    ~LoopbackTimeServer() {
        if (worker.joinable()) worker.join();
    }

    bool ok() const { return bound; }
    std::string port() const { return std::to_string(socket.localPort()); }
    size_t arrivals() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    std::string request(size_t i) {
        std::lock_guard lock(mutex);
        return received.at(i);
    }
    /// Waits in real time until `n` queries have arrived.
    bool awaitArrivals(size_t n) {
        for (int i = 0; i < 400 && arrivals() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return arrivals() >= n;
    }

  private:
    engine::UdpSocket socket;
    bool bound = false;
    std::mutex mutex;
    std::vector<std::string> received;
    std::thread worker;
};

class Sntp : public ::testing::Test {
  protected:
    void TearDown() override {
        EXPECT_TRUE(NetworkTime::WaitForWorkers(2.0)) << "a time query outlived its test";
    }

    std::unique_ptr<Harness> start(const LoopbackTimeServer& server) {
        return std::make_unique<Harness>(engine::testing::HarnessOptions{
            .settings = {{"ntp.host", "127.0.0.1"}, {"ntp.port", server.port()}}, .scene = ""});
    }
    // The query's own wait runs on the harness's simulated clock, its worker on real time: each
    // frame also lets some real time pass, so a busy machine does not turn a reply into a time-out.
    static long long finish(Harness& h, engine::Task<long long>& query) {
        const bool done = h.runUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return query.done();
            },
            6.0);
        EXPECT_TRUE(done);
        return query.done() ? query.result() : -1;
    }
    testenv::ScopedTz utc{"UTC"};
};

TEST_F(Sntp, ReplyGivesTheServersUnixSecondsFromAByteExactQuery) {
    LoopbackTimeServer server(1, [](size_t) { return serverReply(kUnix2026 + kNtpEraOffset, 0x80000000u); });
    ASSERT_TRUE(server.ok());
    auto h = start(server);
    auto query = Vastrel::AsyncHelp::GetTimestamp();
    EXPECT_EQ(finish(*h, query), kUnix2026);

    std::string expected(48, '\0');
    expected[0] = 0x1B;
    EXPECT_EQ(server.request(0), expected);
    EXPECT_EQ(engine::Log::count("From Server: 01/01/2026 00:00:00 3976214400500"), 1u);
    EXPECT_EQ(engine::Log::count("FetchNetworkTime From Server Error"), 0u);
}

TEST_F(Sntp, SilenceGivesZeroAfterFiveSecondsWhileFramesStep) {
    LoopbackTimeServer server(1, [](size_t) { return std::nullopt; });
    ASSERT_TRUE(server.ok());
    auto h = start(server);
    auto query = NetworkTime::GetTimestamp();
    h->step(int(5.0 / h->frameTime()) - 2);
    EXPECT_FALSE(query.done()) << "gave up before 5 s";
    EXPECT_EQ(finish(*h, query), 0);
    EXPECT_EQ(engine::Log::count("FetchNetworkTime From Server Error", engine::LogLevel::Error), 1u);
}

TEST_F(Sntp, MalformedRepliesGiveZero) {
    const std::string valid = serverReply(kUnix2026 + kNtpEraOffset, 0);
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"all zero", std::string(48, '\0')},
        {"47 bytes", valid.substr(0, 47)},
        {"empty", ""},
        {"before 1970", serverReply(kNtpEraOffset - 1, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackTimeServer server(1, [&](size_t) { return c.reply; });
        ASSERT_TRUE(server.ok());
        auto h = start(server);
        auto query = NetworkTime::GetTimestamp();
        EXPECT_EQ(finish(*h, query), 0);
        EXPECT_EQ(engine::Log::count("FetchNetworkTime From Server Error", engine::LogLevel::Error), 1u);
    }
}

TEST_F(Sntp, OverlappingQueriesEachGetTheirOwnAnswer) {
    // The second query is answered first; neither may take the other's result.
    LoopbackTimeServer server(2, [](size_t arrival) {
        return serverReply(uint32_t(kUnix2026 + kNtpEraOffset + 100 * (arrival + 1)), 0);
    });
    ASSERT_TRUE(server.ok());
    auto h = start(server);
    auto first = NetworkTime::GetTimestamp();
    ASSERT_TRUE(server.awaitArrivals(1));
    auto second = NetworkTime::GetTimestamp();
    ASSERT_TRUE(server.awaitArrivals(2));
    EXPECT_EQ(finish(*h, second), kUnix2026 + 200);
    EXPECT_EQ(finish(*h, first), kUnix2026 + 100);
}

TEST_F(Sntp, AWorkerOutlivingItsHarnessEndsAlone) {
    LoopbackTimeServer server(1, [](size_t) { return serverReply(kUnix2026 + kNtpEraOffset, 0); });
    ASSERT_TRUE(server.ok());
    {
        auto h = start(server);
        auto query = NetworkTime::GetTimestamp();
        ASSERT_TRUE(server.awaitArrivals(1));
    }
    // The harness and the awaiting task are gone; the worker still gets its reply and ends.
    EXPECT_TRUE(NetworkTime::WaitForWorkers(2.0));
}

}  // namespace
