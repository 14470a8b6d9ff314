/*
 * Checks the network time query against a time server on the loopback address, whose reply is
 * chosen by a function in each test. A test creates the server, starts a harness whose settings
 * point at it, begins a query, and usually lets finish step frames until the answer is there. A
 * good reply yields Unix seconds; silence or a refused reply yields 0 and one error line in the
 * log. Queries use worker threads that can outlive the harness, so the fixture waits for them
 * after every test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
#include "tests/support/LoopbackTimeServer.h"

using engine::testing::Harness;
using testsupport::kNtpEraOffset;
using testsupport::LoopbackTimeServer;
using testsupport::ntpServerReply;
using Vastrel::NetworkTime;

namespace {

constexpr long long kUnix2027 = 1798761600;  // 2027-01-01 00:00:00 UTC

class Sntp : public ::testing::Test {
  protected:
    void TearDown() override {
        // A worker left running could write to the log while the next test counts its lines.
        EXPECT_TRUE(NetworkTime::WaitForWorkers(2.0)) << "a time query outlived its test";
    }

    // The server must exist first, because its port goes into the settings; the query must come
    // after, so that it finds them.
    std::unique_ptr<Harness> start(const LoopbackTimeServer& server) {
        return std::make_unique<Harness>(engine::testing::HarnessOptions{
            .settings = {{"ntp.host", "127.0.0.1"}, {"ntp.port", server.port()}}, .scene = ""});
    }
    // The query's own wait runs on the harness's simulated clock, its worker on real time: each
    // frame also lets some real time pass, so a busy machine does not turn a reply into a time-out.
    static long long finish(Harness& h, engine::Task<long long>& query) {
        // The limit of 6 s lies beyond the query's own 5 s, so a time-out ends as a finished query
        // with result 0 and not as a failure here.
        const bool done = h.runUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return query.done();
            },
            6.0);
        EXPECT_TRUE(done);
        // An unfinished query gives -1, which cannot be confused with the 0 of a failed query or
        // with a real time.
        return query.done() ? query.result() : -1;
    }
    // The log line checked below contains a date and time of day as text, so the time zone has to
    // be fixed.
    testenv::ScopedTz utc{"UTC"};
};

TEST_F(Sntp, ReplyGivesTheServersUnixSecondsFromAByteExactQuery) {
    // The last argument is the NTP fraction in units of 1/2^32 s, so 0x80000000 is half a second.
    // The query's result is whole seconds and drops it.
    LoopbackTimeServer server(1, [](size_t, const std::string& request) {
        return ntpServerReply(request, kUnix2027 + kNtpEraOffset, 0x80000000u);
    });
    ASSERT_TRUE(server.ok());
    auto h = start(server);
    auto query = Vastrel::AsyncHelp::GetTimestamp();
    EXPECT_EQ(finish(*h, query), kUnix2027);

    // Mode 3, version 3, and only the transmit time stamp (the device clock, which the reply
    // must echo) besides.
    const std::string request = server.request(0);
    ASSERT_EQ(request.size(), 48u);
    // The transmit time stamp fills bytes 40 to 47, so everything between the first byte and byte
    // 40 must be zero.
    EXPECT_EQ(request.substr(0, 40), std::string(1, '\x1B') + std::string(39, '\0'));
    uint64_t sentSeconds = 0;
    // NTP sends the high byte first. The cast matters because bytes from 0x80 up would be
    // sign-extended where char is signed, and would spoil the sum.
    for (size_t i = 40; i < 44; ++i)
        sentSeconds = (sentSeconds << 8) | static_cast<unsigned char>(request[i]);
    const auto deviceSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count() +
        kNtpEraOffset;
    EXPECT_NEAR(double(sentSeconds), double(deviceSeconds), 60.0);
    // The long number is milliseconds since 1900: 1798761600 + 2208988800 = 4007750400 seconds,
    // followed by 500 for the half second.
    EXPECT_EQ(engine::Log::count("From Server: 01/01/2027 00:00:00 4007750400500"), 1u);
    EXPECT_EQ(engine::Log::count("FetchNetworkTime From Server Error"), 0u);
}

TEST_F(Sntp, SilenceGivesZeroAfterFiveSecondsWhileFramesStep) {
    LoopbackTimeServer server(1, [](size_t, const std::string&) { return std::nullopt; });
    ASSERT_TRUE(server.ok());
    auto h = start(server);
    auto query = NetworkTime::GetTimestamp();
    // Stops two frames short of 5 s to leave room for rounding. With frames of 0.02 s, for
    // example, that is 248 steps, or 4.96 s.
    h->step(int(5.0 / h->frameTime()) - 2);
    EXPECT_FALSE(query.done()) << "gave up before 5 s";
    EXPECT_EQ(finish(*h, query), 0);
    EXPECT_EQ(engine::Log::count("FetchNetworkTime From Server Error: no reply within 5 s",
                                 engine::LogLevel::Error),
              1u);
    // The empty text matches any message, so this rules out a second error with other wording.
    EXPECT_EQ(engine::Log::count("", engine::LogLevel::Error), 1u);
}

TEST_F(Sntp, MalformedRepliesGiveZero) {
    using Reply = std::function<std::string(const std::string& request)>;
    const auto valid = [](const std::string& request) {
        return ntpServerReply(request, kUnix2027 + kNtpEraOffset, 0);
    };
    // "before 1970" works out as Unix second -1. "dated 1995" is a positive time that is still
    // refused, so a plain check for a negative result would not be enough.
    const struct {
        const char* name;
        Reply reply;
    } cases[] = {
        {"all zero", [](const std::string&) { return std::string(48, '\0'); }},
        {"47 bytes", [&](const std::string& request) { return valid(request).substr(0, 47); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"before 1970",
         [](const std::string& request) { return ntpServerReply(request, kNtpEraOffset - 1, 0); }},
        {"dated 1995",
         [](const std::string& request) { return ntpServerReply(request, 801964800 + kNtpEraOffset, 0); }},
        {"stratum 0",
         [&](const std::string& request) {
             std::string r = valid(request);
             // Byte 1 is the stratum. The rest of the reply stays valid, so this byte alone must
             // cause the refusal.
             r[1] = 0;
             return r;
         }},
        // A reply meant for another request, or made up: the request's time stamp is not echoed.
        {"no originate", [](const std::string&) { return ntpServerReply("", kUnix2027 + kNtpEraOffset, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Server and harness are made anew for each case, and the counts below expect exactly one
        // error per case, not a running total.
        LoopbackTimeServer server(1, [&](size_t, const std::string& request) { return c.reply(request); });
        ASSERT_TRUE(server.ok());
        auto h = start(server);
        auto query = NetworkTime::GetTimestamp();
        EXPECT_EQ(finish(*h, query), 0);
        // One line, saying why.
        EXPECT_EQ(engine::Log::count("FetchNetworkTime From Server Error: reply refused: ",
                                     engine::LogLevel::Error),
                  1u);
        EXPECT_EQ(engine::Log::count("", engine::LogLevel::Error), 1u);
    }
}

TEST_F(Sntp, OverlappingQueriesEachGetTheirOwnAnswer) {
    // The second query is answered first; neither may take the other's result.
    LoopbackTimeServer server(2, [](size_t arrival, const std::string& request) {
        // Arrivals count from 0, so the first request gets 2027 plus 100 s and the second plus 200
        // s. The sum still fits in 32 bits.
        return ntpServerReply(request, uint32_t(kUnix2027 + kNtpEraOffset + 100 * (arrival + 1)), 0);
    });
    ASSERT_TRUE(server.ok());
    auto h = start(server);
    auto first = NetworkTime::GetTimestamp();
    // Waiting here fixes the order of arrival. Without it the two workers could race, and the
    // expected 100 and 200 could change places.
    ASSERT_TRUE(server.awaitArrivals(1));
    auto second = NetworkTime::GetTimestamp();
    ASSERT_TRUE(server.awaitArrivals(2));
    EXPECT_EQ(finish(*h, second), kUnix2027 + 200);
    EXPECT_EQ(finish(*h, first), kUnix2027 + 100);
}

TEST_F(Sntp, AWorkerOutlivingItsHarnessEndsAlone) {
    LoopbackTimeServer server(1, [](size_t, const std::string& request) {
        return ntpServerReply(request, kUnix2027 + kNtpEraOffset, 0);
    });
    ASSERT_TRUE(server.ok());
    {
        // The server stays outside this block so that it can still answer once the harness is
        // gone. The query is declared after the harness and is therefore destroyed before it.
        auto h = start(server);
        auto query = NetworkTime::GetTimestamp();
        // Makes sure that the request has really been sent before the block ends.
        ASSERT_TRUE(server.awaitArrivals(1));
    }
    // The harness and the awaiting task are gone; the worker still gets its reply and ends.
    EXPECT_TRUE(NetworkTime::WaitForWorkers(2.0));
}

}  // namespace
