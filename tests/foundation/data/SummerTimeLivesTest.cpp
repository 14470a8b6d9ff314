/*
 * Checks that life refills, timed windows and their countdowns count elapsed time, not local clock
 * time, when summer time starts or ends or the device moves to another zone. Each test sets the
 * zone and the simulated clock first, stores a time in the records, then moves the clock past the
 * change and compares lives and remaining seconds.
 */
#include "foundation/data/TimerLogic.h"
#include "tests/foundation/RecordFixture.h"
#include "tests/foundation/TestEnvironment.h"

using Quorrel::DataMng;
using Vastrel::DateTimeUtil;

namespace {

class SummerTimeLives : public testrecords::RecordTest {
  protected:
    void setClock(int64_t utcMs) { harness->platform().wallClockMs = utcMs; }
};

// In seconds, the unit moveClock takes; setClock takes milliseconds.
constexpr double kMinute = 60;

// 00:50 UTC on the days Berlin's clocks change (01:00 UTC): 01:50 CET before the spring jump,
// 02:50 CEST in the first pass of the autumn hour.
struct Change {
    const char* name;
    int64_t utcMs;
};
// Both instants lie ten minutes before the change, so the first 20-minute step crosses it. By the
// local clock that step would look like 80 minutes in spring and minus 40 in autumn.
constexpr Change kChanges[] = {{"spring", 1774745400000}, {"autumn", 1792889400000}};

}  // namespace

TEST_F(SummerTimeLives, TheRefillAndItsCountdownRunInRealTimeAcrossTheChange) {
    testenv::ScopedTz tz("Europe/Berlin");
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        setClock(c.utcMs);
        auto& p = DataMng::Instance().PlayerData;
        p.Life = 5;
        p.LostLifeTime = DateTimeUtil::Now();
        moveClock(20 * kMinute);
        EXPECT_EQ(p.getCurrentLife(), 5);
        EXPECT_EQ(Quorrel::TimerLogic().getRecoverLifeTime(), 600);
        moveClock(10 * kMinute);
        EXPECT_EQ(p.getCurrentLife(), 6);
        EXPECT_EQ(Quorrel::TimerLogic().getRecoverLifeTime(), 1800);
        // Each refilled period starts where the last ended, in real time.
        moveClock(59 * kMinute);
        // 89 minutes after the loss: lives came back at 30 and 60 minutes, and the next is due at
        // 90, which leaves 60 seconds.
        EXPECT_EQ(p.getCurrentLife(), 7);
        EXPECT_EQ(Quorrel::TimerLogic().getRecoverLifeTime(), 60);
        restart();
    }
}

TEST_F(SummerTimeLives, TimedWindowsAndTheLifeAtStakeRunInRealTime) {
    testenv::ScopedTz tz("Europe/Berlin");
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        // A level left after the change still costs the life it put at stake before it.
        setClock(c.utcMs);
        auto& data = DataMng::Instance();
        data.PlayerData.Life = 8;
        data.PlayerData.gameWillDelLife();
        moveClock(20 * kMinute);
        data.PlayerData.gameDelLife();
        EXPECT_EQ(data.PlayerData.getCurrentLife(), 7);

        // Back to 00:20 UTC, so the 60-minute windows end at 01:20, after the change. At 59
        // minutes 60 seconds are left; at 61 both are over.
        setClock(c.utcMs - 30 * 60'000);
        data.PlayerData.addUnlimitedLifeTime(60);
        data.OtherData.addDoubleScore(60);
        moveClock(59 * kMinute);
        EXPECT_TRUE(data.PlayerData.isUnlimitedLifeTime());
        EXPECT_TRUE(data.OtherData.isDoubleScore());
        EXPECT_EQ(Quorrel::TimerLogic().getUnlimitedLifeTime(), 60);
        EXPECT_EQ(Quorrel::TimerLogic().getDoubleScoreTime(), 60);
        moveClock(2 * kMinute);
        EXPECT_FALSE(data.PlayerData.isUnlimitedLifeTime());
        EXPECT_FALSE(data.OtherData.isDoubleScore());
        restart();
    }
}

TEST_F(SummerTimeLives, ASavedRefillKeepsItsInstantWhenTheDeviceZoneChanges) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends the Berlin zone before the next one is set, and the restart
            // comes after that, so the file is read in New York. Read there as local time, the
            // saved clock reading would be five hours off in spring and six in autumn.
            testenv::ScopedTz tz("Europe/Berlin");
            setClock(c.utcMs);
            auto& p = DataMng::Instance().PlayerData;
            p.Life = 5;
            p.LostLifeTime = DateTimeUtil::Now();
            p.Save();
        }
        testenv::ScopedTz tz("America/New_York");
        auto& next = restart().PlayerData;
        moveClock(20 * kMinute);
        EXPECT_EQ(next.getCurrentLife(), 5);
        EXPECT_EQ(Quorrel::TimerLogic().getRecoverLifeTime(), 600);
        moveClock(10 * kMinute);
        EXPECT_EQ(next.getCurrentLife(), 6);
        restart();
    }
}
