/*
 * Checks when the daily bonus is due, which table row a draw picks, and what a claim pays and
 * reports. Tests swap in small tab-separated tables, set the player's records and the clock, then
 * drive one shared DailyRewardLogic. GenerateTodayReward must run before Claim, because Claim pays
 * out whatever was drawn last. Reward events end up in the fixture's maps, where the tests read
 * their fields. Tables, records and logic are reached through process-wide instances, so each test
 * starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "daily/CashRewardAdjustTable.h"
#include "daily/DailyBonusTable.h"
#include "daily/DailyRewardLogic.h"
#include "daily/UserTypeTable.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "tests/support/GameTestReset.h"

namespace {

using Vastrel::DateTime;
using Vastrel::DateTimeKind;

// Rows passed to setRows need their six cells in this order. A band of -1 to 99999, used by most
// tests, keeps a row eligible even at a balance of 0, since the lower bound is exclusive.
constexpr const char* kHeader = "Id\tWeight\tType\tReward\tHintRatioConditionFrom\tHintRatioConditionTo\n";

/// Fresh records, a device clock the test sets, a fixed daily bonus ratio and a spy on the
/// two reward events.
class DailyBonusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
        // With this default a reward of 0.5 pays 75 coins: 0.5 is 50 coins, times 1.5.
        setRatio("1.5");
        // Each listener key joins the fixture's address with the event type, so the two
        // registrations stay distinct. Events are stored as JSON, which lets a test read the
        // fields after the event object is gone.
        for (const char* type : {"DailyReward", "RewardedAdReward"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(this, std::string("spy-") + type,
                                                           [this](Vastrel::Track::TrackEvent& e) {
                                                               ++count[e.Type()];
                                                               last[e.Type()] = e.ToJson();
                                                           }));
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }

    // Replaces the whole table; rows from an earlier call do not survive. An empty string leaves
    // just the header, which is how a table without rows is made.
    static void setRows(const std::string& rows) {
        auto table = std::make_unique<Quorrel::DailyBonusTable>("DailyBonus");
        table->CreatePlainTable(std::string(kHeader) + rows);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    /// Both segments draw exactly `ratio`; no balance correction.
    static void setRatio(const std::string& ratio) {
        // The same number stands on both sides of each bar and in both rows, so the result does
        // not depend on which user row or which part of the range is used.
        auto users = std::make_unique<Quorrel::UserTypeTable>("UserType");
        users->CreatePlainTable("Id\tDailyBonusRatio\tChapterBonusRatio\n1\t" + ratio + "|" + ratio +
                                "\t1|1\n2\t" + ratio + "|" + ratio + "\t1|1\n");
        Quorrel::GameTable::SetTableForTest(std::move(users));
        // A single row with factor 1 keeps the balance out of the expected amounts.
        auto adjust = std::make_unique<Quorrel::CashRewardAdjustTable>("CashRewardAdjust");
        adjust->CreatePlainTable("Id\tHintRatio\tRewardRatio\n1\t99999\t1\n");
        Quorrel::GameTable::SetTableForTest(std::move(adjust));
    }
    // Goes through a local DateTime, so day boundaries in the tests are local midnights, matching
    // the values built by at().
    void setNow(int y, int m, int d, int hh, int mm) {
        h->platform().wallClockMs =
            Vastrel::DateTimeUtil::GetTimeStamp(DateTime(y, m, d, hh, mm, 0, 0, DateTimeKind::Local));
    }
    static DateTime at(int y, int m, int d, int hh, int mm) {
        return {y, m, d, hh, mm, 0, 0, DateTimeKind::Local};
    }
    static Quorrel::DailyRewardLogic& logic() { return Quorrel::LogicMng::Instance().DailyRewardLogic; }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }

    std::unique_ptr<engine::testing::Harness> h;
    // Both maps are keyed by event type. Reading a type that never fired yields 0 here, so a test
    // can assert that no event was sent.
    std::map<std::string, int> count;
    std::map<std::string, Vastrel::Data::Json> last;
};

TEST_F(DailyBonusTest, DueFromLevelElevenOnALaterDayAndFromFourteenOnTheFirstDay) {
    // One row is enough, but it is needed: with an empty table the bonus is never due.
    setRows("1\t1\t0\t1\t-1\t99999\n");
    struct Case {
        int level;
        DateTime firstAccess;
        DateTime lastTaken;
        bool due;
    };
    // One minute past midnight separates calendar days from elapsed time: a first access at 23:00
    // is only 61 minutes old yet counts as an earlier day.
    setNow(2026, 5, 10, 0, 1);
    const DateTime never = DateTime::MinValue();
    const Case cases[] = {
        {10, at(2026, 5, 1, 9, 0), never, false},
        {11, at(2026, 5, 10, 0, 0), never, false},
        {13, at(2026, 5, 10, 0, 0), never, false},
        {14, at(2026, 5, 10, 0, 0), never, true},
        {11, at(2026, 5, 9, 23, 0), never, true},
        // Taken a minute before midnight: a new calendar day has begun.
        {11, at(2026, 5, 1, 9, 0), at(2026, 5, 9, 23, 59), true},
        {11, at(2026, 5, 1, 9, 0), at(2026, 5, 10, 0, 0), false},
    };
    for (const Case& c : cases) {
        player().Level = c.level;
        player().FirstAccessTime = c.firstAccess;
        other().LastDailyBonusTime = c.lastTaken;
        EXPECT_EQ(logic().IsNeedToShow(), c.due)
            << c.level << " " << c.firstAccess.ToString("yyyy-MM-dd HH:mm") << " "
            << c.lastTaken.ToString("yyyy-MM-dd HH:mm");
    }
}

// Bounds are in units of 100 coins. A balance that fits no band does not block the draw; all rows
// then take part.
TEST_F(DailyBonusTest, TheBalanceBandIsOpenBelowAndClosedAboveElseEveryRowCompetes) {
    // Row 1 covers (1, 5] units, row 2 (5, 9]; the ids name the pick.
    setRows("1\t10\t1\t1\t1\t5\n2\t10\t3\t1\t5\t9\n");
    struct Case {
        int cash;
        std::set<int> possible;
    };
    // 500 is still inside row 1 and 501 moves on to row 2. 100 equals the open lower bound of row
    // 1, and 901 lies above row 2, so in both cases either row may win.
    const Case cases[] = {{500, {1}}, {501, {2}}, {100, {1, 2}}, {101, {1}}, {900, {2}}, {901, {1, 2}}};
    for (const Case& c : cases) {
        player().Cash = c.cash;
        std::set<int> seen;
        // With equal weights, sixty draws make it practically impossible to miss one of two
        // eligible rows by chance.
        for (int i = 0; i < 60; ++i) seen.insert(logic().GenerateTodayReward()->Id);
        EXPECT_EQ(seen, c.possible) << c.cash;
    }
}

TEST_F(DailyBonusTest, AZeroWeightNeverWinsAgainstAPositiveOne) {
    // The zero weights sit on both sides of the positive row, so a slip at either end of the
    // weighted pick would show.
    setRows("1\t0\t1\t1\t-1\t99999\n2\t1\t3\t1\t-1\t99999\n3\t0\t4\t1\t-1\t99999\n");
    for (int i = 0; i < 200; ++i) ASSERT_EQ(logic().GenerateTodayReward()->Id, 2);
}

TEST_F(DailyBonusTest, CoinsAreTheRatioTimesTheTruncatedBaseTruncated) {
    setRows("1\t1\t0\t0.5\t-1\t99999\n");
    // 50 coins times 1.5 is 75; times 1.25 is 62.5, cut to 62. The draw is repeated for each ratio
    // because the amount is fixed when drawing, not when claiming.
    for (const auto& [ratio, coins] : {std::pair{"1.5", 75}, std::pair{"1.25", 62}}) {
        setRatio(ratio);
        logic().GenerateTodayReward();
        EXPECT_EQ(logic().RewardCash, coins) << ratio;
    }
    // An item draw leaves the last coin amount alone.
    setRows("2\t1\t1\t2\t-1\t99999\n");
    logic().GenerateTodayReward();
    EXPECT_EQ(logic().RewardCash, 62);
}

TEST_F(DailyBonusTest, ThePlainClaimStampsTheDayAndTheDoubleGrantsAgainWithoutStamping) {
    setNow(2026, 5, 10, 9, 30);
    setRows("1\t1\t0\t0.5\t-1\t99999\n");
    player().Cash = 0;
    logic().GenerateTodayReward();
    EXPECT_EQ(logic().Claim(false), 75);
    EXPECT_EQ(player().Cash, 75);
    EXPECT_EQ(other().LastDailyBonusTime, at(2026, 5, 10, 9, 30));
    EXPECT_EQ(last["DailyReward"]["YmdDate"], "20260510");
    EXPECT_EQ(last["DailyReward"]["RewardCash"], 75);
    EXPECT_EQ(last["DailyReward"]["HintNum"], 0);

    // The clock has not moved, so a second stamp would equal the first and go unnoticed. Moving
    // the stamp to another day makes any write by the double visible.
    other().LastDailyBonusTime = at(2026, 5, 1, 9, 0);
    EXPECT_EQ(logic().Claim(true), 75);
    EXPECT_EQ(player().Cash, 150);
    EXPECT_EQ(other().LastDailyBonusTime, at(2026, 5, 1, 9, 0)) << "the double leaves the stamp alone";
    // The double reports through RewardedAdReward instead, so the plain event's count stays at
    // one.
    EXPECT_EQ(count["DailyReward"], 1);
    EXPECT_EQ(last["RewardedAdReward"]["From"], 5);
    EXPECT_EQ(last["RewardedAdReward"]["RewardCash"], 75);
}

TEST_F(DailyBonusTest, ItemRowsGrantTheirTruncatedCountAndUnknownTypesNothing) {
    struct Case {
        int type;
        const char* reward;
        int amount;
    };
    // Minutes of the timed items run on clocks, not counts; only the counted ones are read back.
    for (const Case c : {Case{1, "2.9", 2}, Case{3, "1", 1}, Case{5, "15", 15}, Case{6, "4", 0}}) {
        setRows("1\t1\t" + std::to_string(c.type) + "\t" + c.reward + "\t-1\t99999\n");
        logic().GenerateTodayReward();
        // Types 1 to 3 map to the item type one lower. For type 5 just the returned amount and the
        // event are checked.
        const bool counted = c.type <= 3;
        // The gain is measured as a difference, so items the player already holds do not matter.
        const int before = counted ? player().getItemNum(static_cast<Quorrel::ItemType>(c.type - 1)) : 0;
        EXPECT_EQ(logic().Claim(false), c.amount) << c.type;
        if (counted) {
            EXPECT_EQ(player().getItemNum(static_cast<Quorrel::ItemType>(c.type - 1)) - before, c.amount)
                << c.type;
        }
        EXPECT_EQ(last["DailyReward"]["HintNum"], c.type == 1 ? c.amount : 0) << c.type;
    }
}

TEST_F(DailyBonusTest, OnlyAPlayerWhoNeverPaidAndWatchesFewVideosIsOfferedTheDouble) {
    setNow(2026, 5, 10, 9, 30);
    struct Case {
        bool paid;
        int perDay;
        bool offered;
    };
    for (const Case c :
         {Case{false, 0, true}, Case{false, 3, true}, Case{false, 4, false}, Case{true, 0, false}}) {
        player().SetIsBought(c.paid);
        // Without this the counts of the previous case would add to the new one.
        other().RVDateCounts.clear();
        // Today and the six days before get the same count, so their daily average is exactly
        // perDay: 3 still gets the offer, 4 does not.
        for (int back = 0; back < 7; ++back) {
            Quorrel::RVDateCount day;
            day.Date = Vastrel::DateTimeUtil::Now().AddDays(-back).ToString("yyyyMMdd");
            day.Count = c.perDay;
            other().RVDateCounts.push_back(day);
        }
        EXPECT_EQ(logic().IsShowRVDouble(), c.offered) << c.paid << " " << c.perDay;
    }
}

TEST_F(DailyBonusTest, AnEmptyTableIsNeverDueAndDrawsNothing) {
    setRows("");
    // Level 20 is past both level limits, which leaves the missing rows as the reason for the
    // refusal.
    player().Level = 20;
    player().FirstAccessTime = at(2026, 1, 1, 0, 0);
    // Drops earlier messages so that the error counted below comes from this call.
    engine::Log::clearMemory();
    EXPECT_FALSE(logic().IsNeedToShow());
    EXPECT_GE(engine::Log::count("\"DailyBonus\" table has no rows", engine::LogLevel::Error), 1u);
    EXPECT_FALSE(logic().GenerateTodayReward().has_value());
    // Claiming without a successful draw pays 0 and sends no event.
    EXPECT_EQ(logic().Claim(false), 0);
    EXPECT_EQ(count["DailyReward"], 0);
}

TEST_F(DailyBonusTest, TheShippedRowsCoverEveryTypeAndEveryBalance) {
    std::ifstream file(std::string(QUORREL_TESTS_DIR) + "/../data/tables/DailyBonus.tsv");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    auto shipped = std::make_unique<Quorrel::DailyBonusTable>("DailyBonus");
    shipped->CreatePlainTable(text.str());
    Quorrel::GameTable::SetTableForTest(std::move(shipped));
    const auto& rows = Quorrel::GameTable::GetTable<Quorrel::DailyBonusTable>().GetAllElement();
    ASSERT_GE(rows.size(), 6u);
    ASSERT_LE(rows.size(), 10u);
    std::set<int> types;
    for (const auto* row : rows) types.insert(row->Type);
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // The values sit on and just beside band edges. A gap would not stop the game from drawing, as
    // every row would then compete, so it has to be caught here.
    for (int cash : {0, 1, 499, 500, 501, 2000, 2001, 1000000}) {
        int bands = 0;
        // Same rule as the draw, open below and closed above. A lower bound of -1 becomes -100,
        // which lets a balance of 0 match.
        for (const auto* row : rows)
            bands +=
                row->HintRatioConditionFrom * 100 < cash && cash <= row->HintRatioConditionTo * 100 ? 1 : 0;
        EXPECT_GT(bands, 0) << cash;
    }
}

}  // namespace
