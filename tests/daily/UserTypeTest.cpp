/*
 * Checks how the bonus ratios are worked out from two small tables. Payment and cash put the
 * player in a segment, the segment picks a row of low and high bounds, and a number drawn between
 * them is multiplied by a correction chosen from the cash balance. Each test writes its own rows,
 * sets the player and then asks the logic. Bad or absent rows lead to a ratio of 1 and a warning,
 * which is counted in the log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "daily/CashRewardAdjustTable.h"
#include "daily/UserTypeLogic.h"
#include "daily/UserTypeTable.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "tests/support/GameTestReset.h"

namespace {

/// Fresh records with the two tables of each test.
class UserTypeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        // Tabs separate columns and bars separate the two bounds. Segment 1 draws its daily ratio
        // from 1 to 1.5 and segment 2 has exactly 2; segments 0 and 3 have no row.
        setUserType("1\t1|1.5\t1|1\n2\t2|2\t1|1\n");
        // Drops whatever the setup logged, so that the warning counts in the tests start from
        // zero.
        engine::Log::clearMemory();
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    static void setUserType(const std::string& rows) {
        auto table = std::make_unique<Quorrel::UserTypeTable>("UserType");
        table->CreatePlainTable("Id\tDailyBonusRatio\tChapterBonusRatio\n" + rows);
        // Ownership of the table moves to GameTable, so a later call replaces the table instead of
        // editing it.
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    /// One row per threshold, in this order, each with its own ratio.
    static void setAdjust(const std::vector<std::pair<int, float>>& rows) {
        // Ids run from 1 in the order given and the thresholds are not sorted, because the order
        // of rows is part of what is tested.
        std::string text = "Id\tHintRatio\tRewardRatio\n";
        int id = 1;
        for (const auto& [hint, ratio] : rows)
            text += std::to_string(id++) + "\t" + std::to_string(hint) + "\t" + std::to_string(ratio) + "\n";
        auto table = std::make_unique<Quorrel::CashRewardAdjustTable>("CashRewardAdjust");
        table->CreatePlainTable(text);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    static void setPlayer(bool paid, int cash) {
        auto& p = Quorrel::DataMng::Instance().PlayerData;
        p.SetIsBought(paid);
        p.Cash = cash;
    }
    Quorrel::UserTypeLogic logic;
    std::unique_ptr<engine::testing::Harness> h;
};

TEST_F(UserTypeTest, SegmentsByPaymentAndOneCoinUnit) {
    struct Case {
        bool paid;
        int cash;
        int segment;
    };
    // The border is at 100 cash: 100 still belongs to the richer segment and 99 does not. A
    // negative balance falls into the poorer one.
    for (const Case c : {Case{true, 100, 0}, Case{true, 0, 1}, Case{true, 99, 1}, Case{false, 100, 2},
                         Case{false, 99, 3}, Case{false, -5, 3}}) {
        setPlayer(c.paid, c.cash);
        EXPECT_EQ(logic.GetType(), c.segment) << c.paid << " " << c.cash;
    }
}

TEST_F(UserTypeTest, AdjustTakesTheFirstRowInTableOrderThatReachesTheBalanceElseTheLast) {
    struct Case {
        std::vector<int> hints;
        int cash;
        int pickedHint;
    };
    // A threshold counts in units of 100 cash. For 250, the rows 1 and 2 reach 100 and 200, so 3
    // is picked; for 200, row 2 is met exactly. With {5, 2} and 150 both rows reach, and 5 wins
    // because it comes first. With {1, 2} and 250 none reaches, so the last is used.
    const std::vector<Case> cases = {
        {{1, 2, 3, 5}, 250, 3}, {{1, 2}, 250, 2}, {{1, 2, 3}, 200, 2}, {{5, 2}, 150, 5}, {{1, 2}, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, float>> rows;
        // The ratio names its row, so the pick is visible.
        for (int hint : c.hints) rows.emplace_back(hint, 10.0f + static_cast<float>(hint));
        setAdjust(rows);
        setPlayer(false, c.cash);
        EXPECT_FLOAT_EQ(logic.GetAdjustRatio(), 10.0f + static_cast<float>(c.pickedHint))
            << c.cash << " over " << c.hints.size() << " rows";
    }
}

TEST_F(UserTypeTest, DailyRatioIsTheSegmentDrawTimesTheCorrection) {
    setAdjust({{1, 1.5f}, {3, 1.2f}, {10, 1.0f}, {99999, 0.8f}});
    // A balance of 250 passes the threshold 1 and stops at 3, which gives 1.2; the daily ratio is
    // then 2 times 1.2, or 2.4.
    setPlayer(false, 250);
    EXPECT_FLOAT_EQ(logic.GetDailyBonusRatio(), 2.0f * 1.2f) << "never paid: row 2, 2|2";
    EXPECT_FLOAT_EQ(logic.GetChapterBonusRatio(), 1.2f) << "1|1 gives the correction exactly";
    setPlayer(true, 50);
    // The draw is random, so 50 results are held to their bounds: 50 cash gives the correction
    // 1.5, and 1 to 1.5 times that is 1.5 to 2.25.
    for (int i = 0; i < 50; ++i) {
        const float r = logic.GetDailyBonusRatio();
        EXPECT_GE(r, 1.0f * 1.5f);
        EXPECT_LE(r, 1.5f * 1.5f);
    }
}

TEST_F(UserTypeTest, MissingSegmentDataGivesOneAndAWarningNamingIt) {
    setAdjust({});
    setPlayer(false, 500);
    EXPECT_FLOAT_EQ(logic.GetAdjustRatio(), 1.0f);
    EXPECT_EQ(engine::Log::count("\"CashRewardAdjust\" has no rows", engine::LogLevel::Warning), 1u);

    // The correction is 0.5 on purpose: a daily ratio of 1 below then shows that the fallback is
    // returned as it is, without the correction.
    setAdjust({{99999, 0.5f}});
    setUserType("1\t1\t1|1\n");
    setPlayer(true, 0);
    EXPECT_FLOAT_EQ(logic.GetDailyBonusRatio(), 1.0f);
    EXPECT_EQ(engine::Log::count("DailyBonusRatio holds fewer than two numbers", engine::LogLevel::Warning),
              1u);
    EXPECT_FLOAT_EQ(logic.GetChapterBonusRatio(), 0.5f) << "the other column still reads";
    // An unpaid player with no cash is in segment 3, which has no row, so the answer is again 1
    // and not 0.5.
    setPlayer(false, 0);
    EXPECT_FLOAT_EQ(logic.GetDailyBonusRatio(), 1.0f);
    EXPECT_EQ(engine::Log::count("\"UserType\" has no row for this player", engine::LogLevel::Warning), 1u);
}

TEST(UserTypeTableTest, ListsSplitOnBarsAndARepeatedKeyKeepsItsFirstPlace) {
    Quorrel::UserTypeTable table("UserType");
    // Key 2 comes first and third. The third row overwrites the values but keeps the first
    // position, so two elements remain, in the order 2, 1.
    table.CreatePlainTable("Id\tDailyBonusRatio\tChapterBonusRatio\n2\t1|2\t\n1\t0.5|0.75\t3\n2\t4|5|6\t1\n");
    const auto& all = table.GetAllElement();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Id, 2) << "first place of key 2";
    EXPECT_EQ(all[0]->DailyBonusRatio, (std::vector<float>{4, 5, 6})) << "the later row's values";
    EXPECT_EQ(all[1]->DailyBonusRatio, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(all[1]->ChapterBonusRatio, (std::vector<float>{3}));
}

}  // namespace
