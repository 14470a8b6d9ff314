/*
 * Checks the trusted clock through a session's life: first run, server answer, pause, quit,
 * restart and reboot. The trusted UTC time is the device time minus timeOffset, and that offset is
 * worked out again from a reference of device time, uptime and offset. The tests move the device
 * clock and the uptime together or apart and compare the result. A restart finds the reference
 * only if onApplicationQuit or a pause saved it before the clock object was destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/clock/NTPLocalTime.h"
#include "foundation/clock/NetworkTime.h"
#include "foundation/data/StorageHelp.h"

namespace {

using engine::testing::Harness;
using Vastrel::DateTimeUtil;
using Vastrel::NTPLocalTime;
using Vastrel::TimeSpan;

constexpr int64_t kDay = 86400;

class TrustedClock : public ::testing::Test {
  protected:
    void SetUp() override {
        wasDebug = DateTimeUtil::IsDebug;
        DateTimeUtil::IsDebug = false;
        Vastrel::Data::StorageHelp::ResetForTest();
    }
    void TearDown() override {
        EXPECT_TRUE(Vastrel::NetworkTime::WaitForWorkers(10));
        DateTimeUtil::IsDebug = wasDebug;
    }

    engine::HeadlessPlatform& device() { return h.platform(); }
    int64_t deviceSeconds() { return device().wallClockMs / 1000; }
    /// The trusted UTC time as Unix seconds.
    int64_t trustedSeconds() { return DateTimeUtil::GetTimeStamp(DateTimeUtil::UtcNow()) / 1000; }
    /// A server answer `behind` seconds behind the device clock, as the query applies it.
    void serverAnswers(int64_t behind) {
        // For example, serverAnswers(120) passes a time 120 seconds before the device's, which
        // makes the offset 120.
        NTPLocalTime* clock = NTPLocalTime::Instance();
        clock->UpdateOffset(deviceSeconds() - behind);
        // UtcNow subtracts timeOffset, so the answer counts once the value derived from the new
        // reference is stored there.
        clock->timeOffset = clock->getOffset();
    }
    /// The in-process restart: the kept-alive clock object is destroyed.
    void restartApp() {
        // The root node must exist, so a test has to call Instance, directly or through
        // serverAnswers, before it restarts.
        engine::SceneManager::current().findRoot("NTPLocalTimeSingleton")->destroy();
        h.step();
    }
    bool recordSaved() {
        return std::filesystem::exists(
            Vastrel::Data::StorageHelp::GetDataFilePath(NTPLocalTime::Instance()->data));
    }

    Harness h{{.scene = ""}};
    bool wasDebug = false;
};

TEST_F(TrustedClock, FirstRunTrustsTheDeviceUntilTheServerAnswers) {
    NTPLocalTime* clock = NTPLocalTime::Instance();
    EXPECT_EQ(clock->timeOffset, 0);
    EXPECT_EQ(clock->data.LastTimestamp, deviceSeconds());
    EXPECT_EQ(clock->data.LastUptime, device().uptime / 1000);
    EXPECT_EQ(trustedSeconds(), deviceSeconds());
    serverAnswers(120);
    EXPECT_EQ(trustedSeconds(), deviceSeconds() - 120);
    EXPECT_EQ(DateTimeUtil::Now(), DateTimeUtil::DeviceNow().AddSeconds(-120));
    EXPECT_FALSE(recordSaved()) << "saved only at a session end";
}

// 200 days and one second are 17,280,001 seconds, an odd number above 2^24, so a float anywhere on
// the way would lose the last second.
TEST_F(TrustedClock, OffsetsBeyondHalfAYearApplyAsExactSeconds) {
    serverAnswers(200 * kDay + 1);
    EXPECT_EQ(DateTimeUtil::UtcNow().Ticks(),
              DateTimeUtil::DeviceUtcNow().Ticks() - (200 * kDay + 1) * TimeSpan::TicksPerSecond);
}

TEST_F(TrustedClock, DeviceClockMovedDuringAPauseLeavesTheTrustedTimeAlone) {
    serverAnswers(120);
    h.pause(true);
    EXPECT_TRUE(recordSaved());
    h.jump(30);
    device().wallClockMs += kDay * 1000;  // the user moves the clock a day ahead
    h.pause(false);
    // The device clock gained 86,430 seconds and the uptime only 30. The 86,400 seconds that the
    // uptime does not back are added to the old offset of 120, so the trusted time advances by
    // just the 30 real seconds.
    EXPECT_EQ(NTPLocalTime::Instance()->timeOffset, 120 + kDay);
    EXPECT_NEAR(double(trustedSeconds()), double(deviceSeconds() - kDay - 120), 1.0);
}

TEST_F(TrustedClock, ARestartReadsTheReferenceSavedAtQuitAndARebootForgetsIt) {
    serverAnswers(120);
    NTPLocalTime::Instance()->onApplicationQuit();
    restartApp();
    h.jump(600);
    // The jump moved the device clock and the uptime by the same 600 seconds, so the saved offset
    // still holds.
    EXPECT_EQ(NTPLocalTime::Instance()->timeOffset, 120) << "the next Instance starts a session";

    NTPLocalTime::Instance()->onApplicationQuit();
    restartApp();
    // 20 seconds is less than the uptime saved after the 600-second jump. Uptime only falls
    // through a reboot, and then the saved one measures nothing.
    device().uptime = 20000;  // rebooted since
    EXPECT_EQ(NTPLocalTime::Instance()->timeOffset, 0);
    EXPECT_EQ(NTPLocalTime::Instance()->data.LastOffset, 0);
    EXPECT_EQ(trustedSeconds(), deviceSeconds());
}

TEST_F(TrustedClock, UnknownUptimeUsesNoOffsetAndSavesNothing) {
    serverAnswers(120);
    NTPLocalTime::Instance()->onApplicationQuit();
    restartApp();
    device().uptimeAvailable = false;
    NTPLocalTime* clock = NTPLocalTime::Instance();
    EXPECT_EQ(clock->timeOffset, 0);
    EXPECT_EQ(clock->data.LastTimestamp, 0) << "the record is not loaded";
    // Removes the file written at the quit above, so that the last check can only find one written
    // by this pause.
    std::filesystem::remove(Vastrel::Data::StorageHelp::GetDataFilePath(clock->data));
    h.pause(true);
    EXPECT_FALSE(recordSaved());
}

TEST_F(TrustedClock, DebugBuildsReadThePlainDeviceClock) {
    // An offset other than 0 is needed first, or both clocks would agree anyway.
    serverAnswers(120);
    DateTimeUtil::IsDebug = true;
    EXPECT_EQ(DateTimeUtil::UtcNow(), DateTimeUtil::DeviceUtcNow());
    EXPECT_EQ(DateTimeUtil::Now(), DateTimeUtil::DeviceNow());
}

TEST_F(TrustedClock, AFailedServerQueryKeepsTheOffset) {
    engine::Settings::merge({{"ntp", {{"host", "127.0.0.1"}, {"port", 9}}}});
    serverAnswers(120);
    auto query = NTPLocalTime::Instance()->UpdateTimeOffsetFromNTP();
    // The query has to end by itself within this limit although nothing useful answers.
    ASSERT_TRUE(h.runUntil([&] { return query.done(); }, 6.0));
    EXPECT_EQ(NTPLocalTime::Instance()->timeOffset, 120);
}

}  // namespace
