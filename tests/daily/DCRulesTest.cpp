/*
 * Checks the daily challenge's rules without any screen: month thresholds and boxes, paying for a
 * missed day, the kind of each calendar day, saving, and unlocking. Tests set the date and write
 * finished or bought days into the daily record, then ask the logic, which reads that record
 * together with the player's cash and level. Days are keyed as yyyyMMdd and months as yyyyMM.
 */
#include <string>
#include <vector>

#include "daily/DCCalendarMath.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/StorageHelp.h"
#include "tests/daily/DailyFixture.h"

using Quorrel::CalendarDayType;
using Quorrel::DCRewardStatus;

namespace {

class DCRules : public dailytest::DailyRulesTest {};

// Each threshold pairs the finished days needed with the cash the box pays.
struct MonthCase {
    int y, m;
    std::vector<std::pair<int, int>> thresholds;
};

// Only the last box moves with the month: 28 in February 2026, 29 in the leap year 2028, 30 in
// April and 31 in March.
TEST_F(DCRules, ThresholdsTakeTheLastBoxToTheMonthsLength) {
    for (const MonthCase& c : {MonthCase{2026, 2, {{5, 100}, {15, 300}, {28, 500}}},
                               MonthCase{2028, 2, {{5, 100}, {15, 300}, {29, 500}}},
                               MonthCase{2026, 4, {{5, 100}, {15, 300}, {30, 500}}},
                               MonthCase{2026, 3, {{5, 100}, {15, 300}, {31, 500}}}}) {
        EXPECT_EQ(logic().getMonthRewardsRequire(day(c.y, c.m, 10)), c.thresholds) << c.y << "-" << c.m;
    }
}

struct BoxCase {
    int finished;
    std::vector<DCRewardStatus> boxes;
};

TEST_F(DCRules, ABoxOpensExactlyAtItsOwnThreshold) {
    setToday(2026, 3, 31);
    const auto C = DCRewardStatus::CannotClaim, O = DCRewardStatus::CanClaim;
    // 4 days is one short of the first box, while 5, 15 and 31 each land exactly on a threshold,
    // which must already open it.
    for (const BoxCase& c :
         {BoxCase{4, {C, C, C}}, BoxCase{5, {O, C, C}}, BoxCase{15, {O, O, C}}, BoxCase{31, {O, O, O}}}) {
        // Without this the days finished by the previous case would still count.
        dc().Date2Level.clear();
        finishDays(2026, 3, c.finished);
        // The two queries use different days of March on purpose: any date in a month stands for
        // the whole month.
        EXPECT_EQ(logic().getMonthStarNum(day(2026, 3, 1)), c.finished);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(logic().GetDCRewardStatus(day(2026, 3, 20), i), c.boxes[i])
                << c.finished << " days, box " << i;
    }
}

TEST_F(DCRules, AClaimPaysOnceSavesAndReportsTheMonthAndBox) {
    setToday(2026, 3, 20);
    finishDays(2026, 3, 15);
    player().Cash = 10;
    // Box 1 needs 15 days and pays 300, so cash goes from 10 to 310. Boxes need not be claimed in
    // order.
    EXPECT_EQ(logic().ClaimMonthReward(day(2026, 3, 20), 1), 300) << "box 1 before box 0";
    EXPECT_EQ(player().Cash, 310);
    EXPECT_EQ(logic().GetDCRewardStatus(day(2026, 3, 20), 1), DCRewardStatus::Claimed);
    EXPECT_EQ(last["DCReward"]["MonthIdx"], "202603_1");
    EXPECT_EQ(last["DCReward"]["RewardCash"], 300);
    // A refused claim returns 0, and neither this one nor the next may change the cash or send
    // another event.
    EXPECT_EQ(logic().ClaimMonthReward(day(2026, 3, 20), 1), 0);
    EXPECT_EQ(logic().ClaimMonthReward(day(2026, 3, 20), 2), 0) << "15 days do not reach 31";
    EXPECT_EQ(player().Cash, 310);
    EXPECT_EQ(count["DCReward"], 1);

    // Both records were saved with the claim.
    Quorrel::DataMng::ResetForTest();
    // Both layers are dropped, so the cash and the claimed box below come from storage.
    Vastrel::Data::StorageHelp::ResetForTest();
    EXPECT_EQ(player().Cash, 310);
    EXPECT_EQ(dc().Month2Rewards["202603"], std::vector<int>{1});
}

TEST_F(DCRules, AnEarlierMonthsBoxIsClaimedLaterByItsOwnDate) {
    setToday(2026, 5, 2);
    finishDays(2026, 3, 5);
    // March's five days count for nothing in May; the date passed in, not today, picks the month.
    EXPECT_EQ(logic().GetDCRewardStatus(day(2026, 5, 2), 0), DCRewardStatus::CannotClaim);
    EXPECT_EQ(logic().ClaimMonthReward(day(2026, 3, 1), 0), 100);
    EXPECT_EQ(last["DCReward"]["MonthIdx"], "202603_0");
}

struct ExpireCase {
    const char* name;
    int cash;
    bool paidBefore;
    bool open;
    int cashAfter;
    int events;
};

// The price is 80: with exactly 80 the day opens and leaves 0, with 79 nothing is taken. A day
// already paid for opens again at 0 cash and sends no event.
TEST_F(DCRules, PlayExpireChargesEightyOnlyForAnUnpaidDay) {
    setToday(2026, 3, 20);
    for (const ExpireCase& c :
         {ExpireCase{"exactly 80", 80, false, true, 0, 1}, ExpireCase{"79", 79, false, false, 79, 0},
          ExpireCase{"already paid", 0, true, true, 0, 0}}) {
        SCOPED_TRACE(c.name);
        // The day bought in one case would make the next one count as already paid.
        dc().Date2Buy.clear();
        count.clear();
        if (c.paidBefore) dc().setBuy(key(2026, 3, 19));
        player().Cash = c.cash;
        EXPECT_EQ(logic().playExpire(day(2026, 3, 19)), c.open);
        EXPECT_EQ(player().Cash, c.cashAfter);
        EXPECT_EQ(logic().isBuyExpire(day(2026, 3, 19)), c.open);
        EXPECT_EQ(count["DCPlayExpire"], c.events);
    }
    // These values come from the first case, the only one that sent the event.
    EXPECT_EQ(last["DCPlayExpire"]["YmdDate"], "20260319");
    EXPECT_EQ(last["DCPlayExpire"]["CostCash"], 80);
}

TEST_F(DCRules, DayKindsAroundToday) {
    // Around the 20th: the 16th has no record, the 17th is finished, the 18th is bought but not
    // finished, and the 21st is still to come. A finished today counts as finished.
    setToday(2026, 3, 20);
    dc().setBuy(key(2026, 3, 18));
    dc().SetLevel(key(2026, 3, 17), 1);
    dc().SetLevel(key(2026, 3, 20), 1);
    const auto today = Vastrel::DateTimeUtil::Now();
    struct Kind {
        int d;
        CalendarDayType type;
    };
    for (const Kind k : {Kind{16, CalendarDayType::PastUnfinished}, Kind{17, CalendarDayType::Finished},
                         Kind{18, CalendarDayType::PastCanPlay}, Kind{20, CalendarDayType::Finished},
                         Kind{21, CalendarDayType::Future}})
        EXPECT_EQ(logic().GetDayType(today, day(2026, 3, k.d)), k.type) << k.d;
    // With its record gone, the same day falls back to today's unfinished kind.
    dc().Date2Level.erase(key(2026, 3, 20));
    EXPECT_EQ(logic().GetDayType(today, day(2026, 3, 20)), CalendarDayType::TodayUnfinished);
}

TEST_F(DCRules, TheRecordRoundTripsThroughItsFileAndTheCloudBundle) {
    dc().Date2Level = {{"20260301", 1}};
    dc().setBuy("20260302");
    dc().Date2Day = {{"20260301", 0}, {"20260302", 1}};
    dc().IsNewFeatureShowed = true;
    dc().LastPlayYMD = "20260301";
    // Box 2 is added before box 0 so that the check can tell that the order of claiming is kept
    // and not sorted.
    dc().AddClaimBox("202603", 2);
    dc().AddClaimBox("202603", 0);
    dc().Save();
    // Taken before the resets, while the record is still whole in memory; the second half restores
    // from it.
    const std::string bundle = Quorrel::DataMng::Instance().GetAllData();

    Quorrel::DataMng::ResetForTest();
    Vastrel::Data::StorageHelp::ResetForTest();
    // Run once after reloading from the file and once after restoring the bundle, so both ways
    // must bring back the same record.
    const auto check = [] {
        EXPECT_EQ(dc().GetLevel("20260301"), 1);
        EXPECT_TRUE(dc().isBuy("20260302"));
        EXPECT_FALSE(dc().isBuy("20260301"));
        EXPECT_EQ(dc().Date2Day.at("20260302"), 1);
        EXPECT_TRUE(dc().IsNewFeatureShowed);
        EXPECT_EQ(dc().LastPlayYMD, "20260301");
        EXPECT_EQ(dc().Month2Rewards.at("202603"), (std::vector<int>{2, 0}));
        EXPECT_TRUE(dc().IsClaimBox("202603", 0));
        EXPECT_FALSE(dc().IsClaimBox("202603", 1));
    };
    check();

    // The fields are emptied first, otherwise the second check would pass on the data still in
    // memory.
    dc().Date2Level.clear();
    dc().Date2Buy.clear();
    dc().Date2Day.clear();
    dc().Month2Rewards.clear();
    dc().LastPlayYMD.clear();
    dc().IsNewFeatureShowed = false;
    Quorrel::DataMng::Instance().SetAllData(bundle);
    check();
}

// Unlocking needs both level rows and the player's level: at 30 it fails without rows, and at 22
// it fails with them.
TEST_F(DCRules, WithoutRowsTheFeatureStaysLockedAndAMissingRowBuildsNothing) {
    player().Level = 30;
    EXPECT_TRUE(logic().isUnlocked());
    EXPECT_TRUE(logic().isTodayNotStarted());
    // Level 4 is past the last row, so nothing is built; callers must test the result before using
    // it.
    EXPECT_FALSE(logic().GetMatchLevelData(4)) << "three rows";
    ASSERT_TRUE(logic().GetMatchLevelData(3));
    EXPECT_EQ(logic().GetMatchLevelData(3)->limitTime, -1);

    setDCLevels(0);
    EXPECT_FALSE(logic().isUnlocked());
    EXPECT_FALSE(logic().isTodayNotStarted());
    player().Level = 22;
    setDCLevels(3);
    EXPECT_FALSE(logic().isUnlocked()) << "below the unlock level";
}

}  // namespace
