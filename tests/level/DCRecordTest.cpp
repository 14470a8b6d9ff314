/*
 * Plays daily levels through the level controller under a clock the tests set, then checks the
 * stored record: which row a date got, which day counts as started and which day a win belongs to.
 * Dates are keyed as yyyyMMdd strings. A date gets its ordinal when it is first opened, and that
 * ordinal picks the row, so the order of opening matters and the calendar does not.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/data/StorageHelp.h"
#include "tests/level/LevelFlowFixture.h"
#include "ui/UIHelp.h"

using Vastrel::DateTime;
using Vastrel::DateTimeKind;
using Vastrel::DateTimeUtil;

namespace {

/// The daily challenge's record as the level controller keeps it, over three DCLevel rows.
class DCRecord : public leveltest::LevelFlowTest {
  protected:
    void setNow(const DateTime& local) { h->platform().wallClockMs = DateTimeUtil::GetTimeStamp(local); }
    // Noon keeps the date well away from midnight on both sides.
    static DateTime day(int y, int m, int d) { return {y, m, d, 12, 0, 0, 0, DateTimeKind::Local}; }
};

// One step of the opening order: `ordinal` counts from 0, `row` from 1.
struct Opened {
    DateTime date;
    bool paid;
    int ordinal;
    int row;
};

TEST_F(DCRecord, TheNthDayEverOpenedPlaysTheNthRowWhateverItsDate) {
    setNow(day(2026, 3, 20));
    setPlayer(30, 5);
    // The dates are out of calendar order on purpose. With three rows the fourth opening wraps
    // round: ordinal 3 gives 3 % 3 + 1 = row 1.
    for (const Opened& o : {Opened{day(2026, 3, 20), false, 0, 1}, Opened{day(2026, 3, 13), true, 1, 2},
                            Opened{day(2026, 2, 1), true, 2, 3}, Opened{day(2026, 3, 19), true, 3, 1}}) {
        const std::string key = o.date.ToString("yyyyMMdd");
        SCOPED_TRACE(key);
        // Past days are bought before they are started; today, the first entry, is started without
        // it.
        if (o.paid) dc().setBuy(key);
        ctrl().startDCOvalo(o.date);
        ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
        EXPECT_EQ(dc().Date2Day.at(key), o.ordinal);
        EXPECT_EQ(ctrl().PlayingLevelId, o.row);
        ctrl().finish(0);
        ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));
        ctrl().nextLevel(false);
        ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 2));
        // Leaves no main screen open before the next date starts.
        Quorrel::UIHelp::Close("MainUI");
        h->step(30);
        EXPECT_EQ(dc().GetLevel(key), 1);
    }
    // The ordinals survive the next start of the game.
    Quorrel::DataMng::ResetForTest();
    // With both singletons reset, the record read below has to come from storage, not memory.
    Vastrel::Data::StorageHelp::ResetForTest();
    EXPECT_EQ(dc().Date2Day.size(), 4u);
    EXPECT_EQ(dc().Date2Day.at("20260313"), 1);
}

TEST_F(DCRecord, OnlyStartingTodayMarksTodayStarted) {
    setNow(day(2026, 3, 20));
    setPlayer(30, 5);
    auto& logic = Quorrel::LogicMng::Instance().DCLogic;
    dc().setBuy("20260318");
    // A bought past day is started first: it must leave today's mark empty.
    ctrl().startDCOvalo(day(2026, 3, 18));
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
    EXPECT_EQ(dc().LastPlayYMD, "");
    EXPECT_TRUE(logic.isTodayNotStarted());
    ctrl().Quit(true);
    h->step(30);

    ctrl().startDCOvalo(day(2026, 3, 20));
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
    EXPECT_EQ(dc().LastPlayYMD, "20260320");
    EXPECT_FALSE(logic.isTodayNotStarted()) << "started, not won";
}

TEST_F(DCRecord, AWinAfterMidnightCountsForTheDayItWasStartedFor) {
    setNow(DateTime(2026, 3, 20, 23, 59, 0, 0, DateTimeKind::Local));
    setPlayer(30, 5);
    ctrl().startDCOvalo(DateTimeUtil::Now());
    ASSERT_TRUE(h->runUntil([] { return ctrl().IsPopupFinish; }, 3));
    // The clock passes from 23:59 into the next date while the level is still being played.
    h->jump(120);
    ASSERT_EQ(DateTimeUtil::Now().ToString("yyyyMMdd"), "20260321");
    ctrl().finish(0);
    ASSERT_TRUE(h->runUntil([] { return isOpen("LevelclearUI"); }, 2));
    EXPECT_EQ(dc().GetLevel("20260320"), 1);
    EXPECT_EQ(dc().GetLevel("20260321"), 0);
    EXPECT_EQ(last("LevelSucc")["YmdDate"], "20260320");
    // Judged at the moment of the win, when the level's date is already yesterday.
    EXPECT_EQ(last("LevelSucc")["IsToday"], false);
}

}  // namespace
