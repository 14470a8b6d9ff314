/*
 * Checks that the trusted time follows real elapsed time, not the device clock, while the window
 * is out of focus. The tests note the trusted seconds, drop focus, jump the harness clock, restore
 * focus and compare. The second argument of jump decides whether the uptime moves along with the
 * device clock, which is how a changed clock and real waiting are told apart.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/clock/NTPLocalTime.h"
#include "foundation/clock/NetworkTime.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"

using Vastrel::DateTimeUtil;
using Vastrel::NTPLocalTime;

namespace {

constexpr double kHour = 3600;

class TrustedClockFocus : public ::testing::Test {
  protected:
    void SetUp() override {
        wasDebug = DateTimeUtil::IsDebug;
        // With IsDebug on, UtcNow would read the plain device clock and the tests would measure
        // nothing.
        DateTimeUtil::IsDebug = false;
        Vastrel::Data::StorageHelp::ResetForTest();
        Quorrel::DataMng::ResetForTest();
        NTPLocalTime::Instance();
    }
    void TearDown() override {
        Quorrel::DataMng::ResetForTest();
        EXPECT_TRUE(Vastrel::NetworkTime::WaitForWorkers(10));
        DateTimeUtil::IsDebug = wasDebug;
    }
    int64_t trustedSeconds() { return DateTimeUtil::GetTimeStamp(DateTimeUtil::UtcNow()) / 1000; }

    engine::testing::Harness h{{.scene = ""}};
    bool wasDebug = false;
};

}  // namespace

TEST_F(TrustedClockFocus, AClockSetAheadWhileAnotherWindowHasFocusGivesNoLives) {
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    player.Life = 1;
    player.LostLifeTime = DateTimeUtil::Now();
    const int64_t before = trustedSeconds();

    h.focus(false);
    h.jump(4 * kHour, false);  // the device clock moved, no real time passed
    h.focus(true);
    // Both readings are cut to whole seconds, so a tiny step can show as 1.
    EXPECT_LE(trustedSeconds() - before, 1);
    EXPECT_EQ(player.getCurrentLife(), 1);
}

TEST_F(TrustedClockFocus, RealTimeAwayFromTheWindowStillCounts) {
    const int64_t before = trustedSeconds();
    h.focus(false);
    h.jump(kHour);
    h.focus(true);
    EXPECT_NEAR(double(trustedSeconds() - before), kHour, 1);

    // The same holds for a minimised window, whose pause comes with the loss of focus.
    h.focus(false);
    h.pause(true);
    // Only the device clock moves here, so the total stays at the one hour of the first jump, not
    // two.
    h.jump(kHour, false);
    h.pause(false);
    h.focus(true);
    EXPECT_NEAR(double(trustedSeconds() - before), kHour, 1);
}
