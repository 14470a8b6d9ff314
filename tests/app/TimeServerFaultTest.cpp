// A time server that is silent, answers garbage, answers short or answers with a time decades
// off, on loopback: the game starts and a level is played as ever, the trusted clock keeps the
// offset of its saved reference, and one error line says what went wrong. A sound answer, the
// case beside them, does move the offset.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/NTPLocalTime.h"
#include "foundation/clock/NetworkTime.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/StorageHelp.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "tests/support/LoopbackTimeServer.h"

using engine::testing::Harness;
using testsupport::kNtpEraOffset;
using testsupport::LoopbackTimeServer;
using testsupport::ntpServerReply;
using Vastrel::NTPLocalTime;
using Vastrel::NTPLocalTimeData;

namespace {

constexpr long long kUnix2027 = 1798761600;  // 2027-01-01 00:00:00 UTC
constexpr long long kUnix1996 = 820454400;   // 1996-01-01 00:00:00 UTC
// The offset of the reference the player's last session saved.
constexpr int64_t kSavedOffset = 120;
const std::string kFailure = "FetchNetworkTime From Server Error";

std::string garbage() {
    std::mt19937 random(11);
    std::string bytes(48, '\0');
    for (char& b : bytes) b = char(random() & 0xFF);
    return bytes;
}

NTPLocalTimeData savedReference() {
    NTPLocalTimeData d;
    Vastrel::Data::StorageHelp::Load(d);
    return d;
}

struct RemovedAtEnd {
    std::filesystem::path folder;
    ~RemovedAtEnd() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// A data folder holding a trusted clock's reference with `offset`, saved at the device clock and
// uptime that every harness starts with.
std::filesystem::path lastSession(int64_t offset) {
    auto o = apptest::offline();
    o.keepDataFolder = true;
    Harness h(o);
    NTPLocalTimeData saved;
    saved.LastTimestamp = h.platform().wallClockMs / 1000;
    saved.LastUptime = h.platform().uptime / 1000;
    saved.LastOffset = offset;
    saved.Save();
    return h.dataFolder();
}

TEST(TimeServerFault, TheGamePlaysOnWithItsSavedOffsetAndOneLineNamesTheFault) {
    using Answer = std::function<std::optional<std::string>(const std::string& request)>;
    const struct {
        const char* name;
        Answer answer;
        // Empty: a sound answer, which becomes the reference.
        std::string logged;
    } cases[] = {
        {"silent", [](const std::string&) { return std::nullopt; }, kFailure + ": no reply within 5 s"},
        {"garbage", [](const std::string&) { return garbage(); }, kFailure + ": reply refused: "},
        {"short",
         [](const std::string& request) {
             return ntpServerReply(request, kUnix2027 + kNtpEraOffset, 0).substr(0, 30);
         },
         kFailure + ": reply refused: shorter than 48 bytes"},
        {"decades off",
         [](const std::string& request) { return ntpServerReply(request, kUnix1996 + kNtpEraOffset, 0); },
         kFailure + ": reply refused: transmit time before this build"},
        {"sound",
         [](const std::string& request) { return ntpServerReply(request, kUnix2027 + kNtpEraOffset, 0); },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackTimeServer server(1, [&](size_t, const std::string& request) { return c.answer(request); });
        ASSERT_TRUE(server.ok());
        // The reference of the player's last session, which the clock reads when it is made.
        const std::filesystem::path folder = lastSession(kSavedOffset);
        const RemovedAtEnd removed{folder};
        auto o = apptest::offline({{"ntp.host", "127.0.0.1"}, {"ntp.port", server.port()}});
        o.folder = folder;
        Harness h(o);
        // Logging is part of what is checked, and a release build turns it off at start.
        Vastrel::AppConfig::debugMode = true;
        const int64_t device = h.platform().wallClockMs / 1000;
        apptest::startReturning(h, 12, 5, 100, {5, 3, 3, 3, 3});
        ASSERT_TRUE(apptest::winWithHints(h));
        ASSERT_TRUE(server.awaitArrivals(1));
        ASSERT_TRUE(Vastrel::NetworkTime::WaitForWorkers(10));
        h.step(2);
        h.pause(true);

        NTPLocalTime* clock = NTPLocalTime::Instance();
        if (c.logged.empty()) {
            EXPECT_LE(clock->timeOffset, NTPLocalTime::getTimestamp() - kUnix2027);
            EXPECT_GE(clock->timeOffset, device - kUnix2027);
            EXPECT_EQ(savedReference().LastOffset, clock->timeOffset);
            EXPECT_EQ(engine::Log::count(kFailure, engine::LogLevel::Error), 0u);
            continue;
        }
        EXPECT_EQ(clock->timeOffset, kSavedOffset);
        EXPECT_EQ(savedReference().LastOffset, kSavedOffset) << "the fault changed the saved reference";
        EXPECT_EQ(engine::Log::count(c.logged, engine::LogLevel::Error), 1u);
        EXPECT_EQ(engine::Log::count(kFailure, engine::LogLevel::Error), 1u);
    }
}

}  // namespace
