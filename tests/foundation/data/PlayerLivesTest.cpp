/*
 * Checks how lives are lost, refilled over time, put at stake by a level and covered by an
 * unlimited window. The tests set Life and LostLifeTime by hand and move the clock, so each refill
 * can be worked out exactly from 30-minute periods and a cap of 8. A restart stands for the
 * process ending in the middle of a level.
 */
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/TimerLogic.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::PlayerData;
using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

class PlayerLives : public testrecords::RecordTest {};

constexpr double kMinute = 60;

}  // namespace

TEST_F(PlayerLives, RefillCountsWholePeriodsAndKeepsTheRemainder) {
    auto& p = DataMng::Instance().PlayerData;
    p.Life = 5;
    p.LostLifeTime = DateTimeUtil::Now().AddMinutes(-70);
    EXPECT_EQ(p.getCurrentLife(), 7);
    // Two periods are used up, so the start moves from 70 to 10 minutes ago; setting it to now
    // would lose those 10 minutes.
    EXPECT_EQ(p.LostLifeTime, DateTimeUtil::Now().AddMinutes(-10));
    EXPECT_EQ(Quorrel::TimerLogic().getRecoverLifeTime(), 1200);

    // From the minimum date-time the elapsed seconds pass 2^31; the lives just cap.
    p.Life = 0;
    p.LostLifeTime = DateTime::MinValue();
    EXPECT_EQ(p.getCurrentLife(), 8);
    EXPECT_LT(DateTimeUtil::Now() - p.LostLifeTime, Vastrel::TimeSpan::FromSeconds(1800));
}

TEST_F(PlayerLives, ALossFromFullStartsTheRefillPeriod) {
    auto& p = DataMng::Instance().PlayerData;
    ASSERT_TRUE(p.isLifeFull());
    p.delLife(1);
    EXPECT_EQ(p.Life, 7);
    EXPECT_EQ(p.LostLifeTime, DateTimeUtil::Now());
    moveClock(29 * kMinute);
    // At 29 minutes the period is one minute short, so the lost life is still out.
    EXPECT_FALSE(p.isLifeFull());
    moveClock(1 * kMinute);
    EXPECT_EQ(p.getCurrentLife(), 8);
    moveClock(-3 * 3600);
    EXPECT_EQ(p.getCurrentLife(), 8) << "a clock set back neither refills nor takes";
}

TEST_F(PlayerLives, TheLifeAtStakeIsSettledByTheLevelsEnd) {
    struct Case {
        const char* how;
        void (PlayerData::*end)();
        int livesAfter;
    };
    for (const Case& c :
         {Case{"won", &PlayerData::gameClearDelLife, 8}, Case{"given up", &PlayerData::gameDelLife, 7}}) {
        SCOPED_TRACE(c.how);
        auto& p = restart().PlayerData;
        p.Life = 8;
        p.gameWillDelLife();
        // Too short for a refill, so the count depends only on how the level ended.
        moveClock(5);
        (p.*c.end)();
        EXPECT_EQ(p.getCurrentLife(), c.livesAfter);
        EXPECT_EQ(p.GameLoseLifeTime, DateTime::MaxValue());
        // Each case must start from a new record, not from the file the last one left.
        std::filesystem::remove(file("PlayerData.dat"));
    }

    // The process ends mid-level: the next load takes the life.
    auto& p = restart().PlayerData;
    p.Life = 1;
    p.LostLifeTime = DateTimeUtil::Now();
    p.gameWillDelLife();
    moveClock(5);
    auto& next = restart().PlayerData;
    // The load finds the stake still open and takes the only life.
    EXPECT_EQ(next.Life, 0);
    EXPECT_EQ(next.GameLoseLifeTime, DateTime::MaxValue());
    EXPECT_FALSE(next.checkLife(1));
}

TEST_F(PlayerLives, UnlimitedWindowCoversEveryLossAndExtends) {
    auto& p = DataMng::Instance().PlayerData;
    p.Life = 0;
    p.LostLifeTime = DateTimeUtil::Now();
    const DateTime start = DateTimeUtil::Now();
    p.addUnlimitedLifeTime(60);
    EXPECT_EQ(p.Life, 8);
    moveClock(10 * kMinute);
    p.addUnlimitedLifeTime(60);
    // The second hour is added to the end of the first, not to the present time.
    EXPECT_EQ(p.UnlimitedLifeTime, start.AddMinutes(120));
    p.Life = 0;
    EXPECT_TRUE(p.checkLife(1));
    p.gameWillDelLife();
    EXPECT_EQ(p.GameLoseLifeTime, DateTime::MaxValue()) << "no life is put at stake";
    p.delLife(1);
    EXPECT_EQ(p.Life, 0);
    EXPECT_EQ(Quorrel::TimerLogic().getUnlimitedLifeTime(), 110 * 60);
    // Asking for the remaining time has refilled the lives, which were 0 one step earlier.
    EXPECT_EQ(p.Life, 8) << "lives are kept full during the window";
}
