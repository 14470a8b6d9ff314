/*
 * Checks how TimerLogic rounds, limits and formats its countdowns.
 */
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/TimerLogic.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;

namespace {

class TimerCountdown : public testrecords::RecordTest {};

}  // namespace

TEST_F(TimerCountdown, CountdownsAreWholeSecondsAndNeverNegative) {
    Quorrel::TimerLogic timers;
    auto& other = DataMng::Instance().OtherData;
    other.addDoubleScore(1);
    moveClock(0.5);
    // 59.5 seconds are left of the one minute, and the fraction is dropped.
    EXPECT_EQ(timers.getDoubleScoreTime(), 59);
    moveClock(120);
    EXPECT_EQ(timers.getDoubleScoreTime(), 0);
    EXPECT_EQ(timers.getUnlimitedLifeTime(), 0);
    // 90061 is 1 day, 1 hour, 1 minute and 1 second; from a day up, minutes and seconds are left
    // out.
    for (auto [seconds, text] : {std::pair{90061, "1d 1h"}, {3725, "01:02:05"}, {59, "00:59"}})
        EXPECT_EQ(timers.formatCountdown(seconds), text);
}
